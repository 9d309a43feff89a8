#pragma once
// Canvas: the root of a screen-space overlay UI, drawn over the 3D view.
//
// A Canvas on an object with no ancestor RectTransform is a root canvas: its RectTransform
// covers the whole screen, Screen::width() / ScaleFactor() by Screen::height() / ScaleFactor()
// units, so a layout made for the reference resolution fits any screen. Root canvases draw in
// ascending sortingOrder (equal orders in hierarchy order), later ones on top, and are hit in
// the opposite order. A Canvas below another element is laid out as an ordinary rect and
// draws in its parent canvas's order.
//
// Scaling, as the game's design assumes:
//   ConstantPixelSize    ScaleFactor() = scaleFactor
//   ScaleWithScreenSize  ScaleFactor() = 2 ^ lerp(log2(screen width / reference width),
//                                                 log2(screen height / reference height),
//                                                 matchWidthOrHeight)
// so matchWidthOrHeight 0 keeps the reference width across the screen, 1 the reference height.

#include <array>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
constexpr auto DescribeEnum(CanvasScaleMode) {
  return std::array{std::pair{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                    std::pair{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
}

class Canvas final : public Component {
 public:
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                   // ConstantPixelSize
  glm::vec2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize
  float matchWidthOrHeight = 0.0f;            // ScaleWithScreenSize, 0..1

  // Screen pixels per canvas unit; a non-positive or non-finite result (bad settings) falls
  // back to 1 with a log line.
  float ScaleFactor() const;
  bool isRootCanvas() const;

  void Awake() override;
  static void Describe(ClassBuilder<Canvas>& c);
};

}  // namespace engine
