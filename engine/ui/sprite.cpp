/*
 * Builds sprites from a texture and a pixel rect, clipping the rect to the texture's bounds. The
 * whole-texture overload hands over to the other one, so both share its logging and clipping.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->pivot = pivot;
  if (!texture) {
    LogError("Sprite::Create without a texture gives an empty sprite");
    return sprite;
  }
  sprite->name = texture->name;
  const glm::vec2 lo = glm::clamp(rect.min(), glm::vec2(0.0f), glm::vec2(texture->width(), texture->height()));
  // The upper corner is clamped from lo, not from zero, so the size never goes negative: x from
  // 120 to 150 on a texture 100 wide gives lo 100 and hi 100, an empty rect.
  const glm::vec2 hi = glm::clamp(rect.max(), lo, glm::vec2(texture->width(), texture->height()));
  sprite->rect = Rect::FromMinMax(lo, hi);
  if (sprite->rect != rect) {
    LogWarning("the sprite rect reaches outside texture '" + texture->name + "' (" + std::to_string(texture->width()) +
               " x " + std::to_string(texture->height()) + "); it was clipped to the texture");
  }
  // Moved last, because the lines above still read the texture's name and size.
  sprite->texture = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
  if (!texture) return Create(nullptr, Rect{});
  const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole);
}

}  // namespace engine
