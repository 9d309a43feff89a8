/*
 * Guards an image's fill amount and registers its properties, so that a write through reflection
 * passes the same check as one from code.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // Checked before the clamp, which would let a NaN through because comparisons with it are false.
  if (!std::isfinite(amount)) {
    LogWarning("Image.fillAmount on '" + gameObject().name + "' must be a finite number; it stays " +
               std::to_string(fillAmount_));
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Describe(ClassBuilder<Image>& c) {
  c.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property("spriteName", &Image::spriteName);
  DescribeGraphic(c);
}

}  // namespace engine
