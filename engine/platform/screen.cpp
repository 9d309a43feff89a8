/*
 * Keeps the class-wide screen size and dpi within their allowed ranges: a refused value is logged
 * and the old one stays. Describe registers width and height without setters, so through it they
 * change only as a pair, by SetSize.
 */
#include "engine/platform/screen.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace engine {

void Screen::SetSize(int widthPixels, int heightPixels) {
  if (widthPixels < 1 || heightPixels < 1) {
    LogWarning("Screen.SetSize(" + std::to_string(widthPixels) + ", " + std::to_string(heightPixels) +
               ") refused: both sides must be at least 1 pixel");
    return;
  }
  width_ = widthPixels;
  height_ = heightPixels;
}

void Screen::SetDpi(float dotsPerInch) {
  // NaN compares false with everything, so the < 0 test alone would let it through.
  if (!std::isfinite(dotsPerInch) || dotsPerInch < 0.0f) {
    LogWarning("Screen.SetDpi(" + std::to_string(dotsPerInch) + ") refused: give 0 (unknown) or a positive number");
    return;
  }
  dpi_ = dotsPerInch;
}

void Screen::Reset() {
  width_ = kHeadlessWidth;
  height_ = kHeadlessHeight;
  dpi_ = kHeadlessDpi;
}

void Screen::Describe(ClassBuilder<Screen>& c) {
  c.Property("width", &Screen::width)
      .Property("height", &Screen::height)
      .Property("dpi", &Screen::dpi, &Screen::SetDpi)
      .Op("SetSize", &Screen::SetSize);
}

}  // namespace engine
