#pragma once
// What one frame cost the renderer, for the benchmark and the tests.

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;  // mesh renderers drawn, over all cameras
  int uiItems = 0;        // UI graphics drawn
  int lights = 0;         // point and spot lights used (at most Light::kMaxLightsPerFrame)
};

}  // namespace engine
