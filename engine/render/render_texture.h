#pragma once
// RenderTexture: an off-screen picture a camera draws into (the minimap, the large map).
// Data only: the renderer owns the GPU side and recreates it when the size changes. Shared by
// shared_ptr between the camera that fills it and the UI image that shows it.

#include <string>

namespace engine {

struct RenderTexture {
  std::string name;
  int width = 256;   // pixels
  int height = 256;  // pixels

  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace engine
