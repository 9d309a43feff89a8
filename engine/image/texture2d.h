#pragma once
// Texture2D: a picture held on the CPU as 8-bit RGBA pixels.
//
// Rows run from the bottom of the picture to the top and each row from left to right, so
// (0, 0) is the bottom-left pixel, as in screen coordinates. Nothing here talks to the GPU:
// writes change the pixels at once and Apply() bumps revision(); the renderer uploads a
// texture whenever its revision differs from the one it uploaded last. A new texture starts
// at revision 1, so its initial pixels are uploaded without an Apply.
//
// Textures are shared by sprites and materials through std::shared_ptr; copying a Texture2D
// copies its pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/colour.h"

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

Rgba8 ToRgba8(const Colour& colour);  // channels clamped to 0..1, rounded to the nearest step
Colour ToColour(Rgba8 pixel);

class Texture2D {
 public:
  // Larger sides are refused: a picture that big is a mistake, not a texture.
  static constexpr int kMaxSidePixels = 16384;

  Texture2D() = default;
  // Transparent black. Sides outside 0..kMaxSidePixels are refused with a log line and give
  // an empty (0 x 0) texture.
  Texture2D(int width, int height);

  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t revision() const { return revision_; }

  // Outside the picture the nearest edge pixel is read; an empty texture reads transparent.
  Colour GetPixel(int x, int y) const;
  // Outside the picture nothing is written (logged once per texture).
  void SetPixel(int x, int y, const Colour& colour);

  std::vector<Colour> GetPixels() const;
  const std::vector<Rgba8>& GetPixels32() const { return pixels_; }
  // The whole picture, width() x height() pixels in the order above. A list of another length
  // is refused with a log line and changes nothing; the result says whether it was taken.
  bool SetPixels(const std::vector<Colour>& pixels);
  bool SetPixels32(std::vector<Rgba8> pixels);

  // Marks the pixels as changed for the renderer.
  void Apply() { ++revision_; }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
  std::uint64_t revision_ = 1;
  bool warnedOutside_ = false;
};

}  // namespace engine
