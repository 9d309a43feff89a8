/*
 * Computes the driving controls' pictures pixel by pixel. Each public function hands Painted a
 * name, a side length and a function from position to colour, and gets back a newly built sprite.
 * The shapes are distance and range tests in -1..1 coordinates, so they keep their proportions at
 * any texture size.
 */
#include "scenes/control_artwork.h"

#include <cmath>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/colour.h"
#include "engine/image/texture2d.h"
#include "engine/ui/sprite.h"

namespace lintas {
namespace {

using engine::Colour;

// Paints each pixel from its position in -1..1 (y up); returns transparent where `paint` says so.
std::shared_ptr<engine::Sprite> Painted(const char* name, int side, const std::function<Colour(glm::vec2)>& paint) {
  auto texture = std::make_shared<engine::Texture2D>(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Sampling at the pixel centre keeps the picture symmetric: with side 64, x = 0 gives -0.984
      // and x = 63 gives 0.984.
      const glm::vec2 p{(x + 0.5f) / side * 2.0f - 1.0f, (y + 0.5f) / side * 2.0f - 1.0f};
      texture->SetPixel(x, y, paint(p));
    }
  }
  auto sprite = engine::Sprite::Create(std::move(texture));
  sprite->name = name;
  return sprite;
}

constexpr Colour kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Colour kRim{0.12f, 0.12f, 0.13f, 1.0f};
constexpr Colour kGrip{0.85f, 0.55f, 0.1f, 1.0f};
constexpr Colour kHub{0.3f, 0.3f, 0.32f, 1.0f};

// Distance from p to the segment a-b.
float ToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // The clamp keeps the nearest point between the two ends; a and b must differ, or this divides
  // zero by zero.
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

// The tests run from the outside in, so the spokes are only considered between the hub (0.22) and
// the rim (0.78).
Colour Wheel(glm::vec2 p) {
  const float r = glm::length(p);
  if (r > 0.98f) return kClear;
  if (r > 0.78f) return p.y > 0.55f && std::abs(p.x) < 0.25f ? kGrip : kRim;  // the top mark shows the turn
  if (r < 0.22f) return kHub;
  // Three spokes: left, right and down.
  const float spoke = std::min({ToSegment(p, {0, 0}, {-0.8f, 0.05f}), ToSegment(p, {0, 0}, {0.8f, 0.05f}),
                                ToSegment(p, {0, 0}, {0.0f, -0.8f})});
  return spoke < 0.09f ? kRim : kClear;
}

// A rounded square with an arrow pointing up (direction 1) or down (-1).
Colour GearFace(glm::vec2 p, Colour face, float direction) {
  // How far p lies outside an inner square of half-width 0.75; the limit of 0.2 rounds the corners
  // and puts the straight edges at 0.95.
  const glm::vec2 corner = glm::max(glm::abs(p) - glm::vec2(0.75f), glm::vec2(0.0f));
  if (glm::length(corner) > 0.2f) return kClear;
  const float y = p.y * direction;
  // The head's half-width shrinks from 0.54 at its base (y = 0.05) to 0 at the tip (y = 0.65).
  const bool head = y > 0.05f && y < 0.65f && std::abs(p.x) < (0.65f - y) * 0.9f;
  const bool shaft = y <= 0.05f && y > -0.6f && std::abs(p.x) < 0.16f;
  return head || shaft ? Colour{1.0f, 1.0f, 1.0f, 1.0f} : face;
}

}  // namespace

std::shared_ptr<engine::Sprite> SteeringWheelSprite() { return Painted("SteeringWheel", 256, Wheel); }

std::shared_ptr<engine::Sprite> GearDriveSprite() {
  return Painted("GearD", 64, [](glm::vec2 p) { return GearFace(p, {0.15f, 0.6f, 0.25f, 1.0f}, 1.0f); });
}

std::shared_ptr<engine::Sprite> GearReverseSprite() {
  return Painted("GearR", 64, [](glm::vec2 p) { return GearFace(p, {0.9f, 0.5f, 0.1f, 1.0f}, -1.0f); });
}

}  // namespace lintas
