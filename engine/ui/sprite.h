#pragma once
// Sprite: a rectangle of a texture to be drawn by an Image.
//
// Sprites are shared values: images hold them by std::shared_ptr and a sprite holds its
// texture the same way, so a picture stays alive while anything shows it. Dropping the last
// holder frees it; there is nothing to destroy explicitly.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/image/texture2d.h"
#include "engine/ui/rect.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  Rect rect;                   // pixels of the texture, origin bottom-left
  glm::vec2 pivot{0.5f};       // in the rect, 0..1
  glm::vec4 border{0.0f};      // pixels kept unscaled by a sliced image: left, bottom, right, top
  float pixelsPerUnit = 100.0f;

  // A sprite over `rect` of `texture`. A rect reaching outside the texture is clipped to it
  // with a log line; no texture gives an empty sprite, also logged.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        glm::vec2 pivot = glm::vec2(0.5f));
  // A sprite over the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);
};

}  // namespace engine
