#pragma once
// Image: a sprite (or, without one, a plain rectangle) tinted by `color`, drawn in its
// RectTransform.
//
// Types: Simple stretches the sprite over the rect; Sliced keeps the sprite's borders
// unscaled and stretches the middle; Tiled repeats it; Filled shows only the part of it that
// fillAmount (0..1) covers, by fillMethod from fillOrigin:
//   Horizontal  0 Left, 1 Right             Vertical   0 Bottom, 1 Top
//   Radial90    0 BottomLeft, 1 TopLeft, 2 TopRight, 3 BottomRight   (the corner the fill turns about)
//   Radial180   0 Bottom, 1 Left, 2 Top, 3 Right                     (the edge it turns about)
//   Radial360   0 Bottom, 1 Right, 2 Top, 3 Left                     (where the sweep starts)
// Radial fills sweep clockwise when fillClockwise is set. Pointers hit the whole rect,
// whatever the fill.

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
constexpr auto DescribeEnum(ImageType) {
  return std::array{std::pair{"Simple", ImageType::Simple}, std::pair{"Sliced", ImageType::Sliced},
                    std::pair{"Tiled", ImageType::Tiled}, std::pair{"Filled", ImageType::Filled}};
}

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
constexpr auto DescribeEnum(FillMethod) {
  return std::array{std::pair{"Horizontal", FillMethod::Horizontal}, std::pair{"Vertical", FillMethod::Vertical},
                    std::pair{"Radial90", FillMethod::Radial90}, std::pair{"Radial180", FillMethod::Radial180},
                    std::pair{"Radial360", FillMethod::Radial360}};
}

class Image final : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a non-finite amount is refused with a log line.
  void SetFillAmount(float amount);
  std::string spriteName() const { return sprite ? sprite->name : std::string(); }

  static void Describe(ClassBuilder<Image>& c);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
