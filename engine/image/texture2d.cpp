/*
 * Converts between float colours and 8-bit pixels, and reads and writes a picture stored as one
 * row-by-row array. Single reads are clamped to the edge, single writes outside are dropped, and
 * whole-picture writes must match the pixel count exactly. No write here changes the revision, so
 * Apply must follow before the renderer can notice it.
 */
#include "engine/image/texture2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Rounds to the nearest step: 0.5 becomes 127.5 and is stored as 128. Values beyond 0..1 are
// clamped first, so the cast cannot overflow.
std::uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

std::string Describe(const Texture2D& t) {
  return "texture '" + t.name + "' (" + std::to_string(t.width()) + " x " + std::to_string(t.height()) + ")";
}

}  // namespace

Rgba8 ToRgba8(const Colour& c) { return Rgba8{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Colour ToColour(Rgba8 p) { return Colour{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

Texture2D::Texture2D(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSidePixels || height > kMaxSidePixels) {
    LogError("a texture of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels was refused; each side must be 0.." + std::to_string(kMaxSidePixels));
    // The members keep their defaults, which leaves a 0 x 0 texture.
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Colour Texture2D::GetPixel(int x, int y) const {
  // Must come before the clamps: with a side of 0 the upper bound would be -1, below the lower
  // one, which std::clamp does not allow.
  if (pixels_.empty()) return Colour{0.0f, 0.0f, 0.0f, 0.0f};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Rows lie one after another: at width 4, pixel (1, 2) is element 2 * 4 + 1 = 9.
  return ToColour(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture2D::SetPixel(int x, int y, const Colour& colour) {
  if (!Inside(x, y)) {
    if (!warnedOutside_) {
      LogWarning("SetPixel(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " + Describe(*this) +
                 "; such writes are ignored (reported once per texture)");
      warnedOutside_ = true;
    }
    return;
  }
  pixels_[static_cast<std::size_t>(y) * width_ + x] = ToRgba8(colour);
}

std::vector<Colour> Texture2D::GetPixels() const {
  std::vector<Colour> out;
  out.reserve(pixels_.size());
  for (Rgba8 p : pixels_) out.push_back(ToColour(p));
  return out;
}

bool Texture2D::SetPixels(const std::vector<Colour>& pixels) {
  if (pixels.size() != pixels_.size()) {
    LogError("SetPixels got " + std::to_string(pixels.size()) + " pixels for " + Describe(*this) + ", which needs " +
             std::to_string(pixels_.size()) + "; the texture is unchanged");
    return false;
  }
  // The sizes were checked above, so this overwrites in place without running past the end.
  std::transform(pixels.begin(), pixels.end(), pixels_.begin(), ToRgba8);
  return true;
}

// Takes the list by value, so a caller that moves its vector in hands over the storage without
// copying pixels.
bool Texture2D::SetPixels32(std::vector<Rgba8> pixels) {
  if (pixels.size() != pixels_.size()) {
    LogError("SetPixels32 got " + std::to_string(pixels.size()) + " pixels for " + Describe(*this) + ", which needs " +
             std::to_string(pixels_.size()) + "; the texture is unchanged");
    return false;
  }
  pixels_ = std::move(pixels);
  return true;
}

}  // namespace engine
