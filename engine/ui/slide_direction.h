#pragma once
// The direction in which a Slider's or a Scrollbar's value grows across its rect.

#include <array>
#include <utility>

namespace engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr auto DescribeEnum(SlideDirection) {
  return std::array{std::pair{"LeftToRight", SlideDirection::LeftToRight},
                    std::pair{"RightToLeft", SlideDirection::RightToLeft},
                    std::pair{"BottomToTop", SlideDirection::BottomToTop},
                    std::pair{"TopToBottom", SlideDirection::TopToBottom}};
}

// 0 for x, 1 for y.
constexpr int AxisOf(SlideDirection d) {
  return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
constexpr bool IsReversed(SlideDirection d) {
  return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace engine
