#pragma once
// RenderSystem: the engine's rendering step (frame step 7) — the Renderer drawing the running
// world at Screen's size into the current GL context. Pause it while the window is minimised.

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}
  void Render() override;
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  Renderer& renderer() { return renderer_; }

 private:
  Renderer& renderer_;
  bool paused_ = false;
};

}  // namespace engine
