#pragma once
// SdlWindowSystem: the window's part of the frame. Input poll: every pending SDL event goes to
// the window (resize, minimise), the devices (SdlInput), typed text (the EventSystem), or
// asks the engine to quit; F11 toggles full screen, F12 saves a screenshot in the data folder.
// Render (added after the RenderSystem): a screenshot asked for is read back, then the frame
// is shown. While minimised, rendering pauses.

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/render_system.h"

namespace engine {

class SdlWindowSystem : public EngineSystem {
 public:
  SdlWindowSystem(Engine& engine, SdlWindow& window, SdlInput& input, RenderSystem& render)
      : engine_(engine), window_(window), input_(input), render_(render) {}

  void PollInput() override;
  void Render() override;

  // Saved at the end of this frame's drawing; the result is logged.
  void RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
  // Called with the file and whether it was written.
  std::function<void(const std::filesystem::path&, bool)> onScreenshot;

 private:
  Engine& engine_;
  SdlWindow& window_;
  SdlInput& input_;
  RenderSystem& render_;
  std::optional<std::filesystem::path> screenshot_;
};

// A file name for an F12 screenshot in `folder`, by date and time.
std::filesystem::path ScreenshotFileIn(const std::filesystem::path& folder);

}  // namespace engine
