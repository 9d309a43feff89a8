#pragma once
// RectTransform: the anchored rectangle of a UI element, inside the rectangle of its parent.
//
// Layout (all in the parent's local units, which a canvas scales to screen pixels):
//   the anchors are points of the parent's rect, 0..1 across it: anchorMin and anchorMax;
//   the element's rect spans from (anchorMin point + offsetMin) to (anchorMax point + offsetMax);
//   sizeDelta = offsetMax - offsetMin (the size beyond the anchors' span);
//   anchoredPosition is where the pivot sits, measured from the pivot's point between the
//   anchors. anchoredPosition and sizeDelta are stored; offsetMin/offsetMax are derived.
// The element's own local space has its origin at the pivot, so rect() starts at
// -pivot * size. The object's Transform adds rotation and scale about the pivot (its
// localRotation and localScale); its localPosition is not used by the UI.
//
// The parent rect is the nearest ancestor with a RectTransform; plain objects in between add
// nothing (their Transforms are not used by the UI). A RectTransform without one is
// either a root canvas (an enabled Canvas on the same object), which covers the whole screen
// at the canvas's scale, or a stray element measured against the screen in pixels.
//
// Screen coordinates are pixels, origin at the bottom-left corner, y up. Everything is
// computed on demand from the current values, so nothing goes stale after an edit; a query
// walks up the hierarchy once.

#include <array>
#include <limits>
#include <optional>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };
constexpr auto DescribeEnum(RectAxis) {
  return std::array{std::pair{"Horizontal", RectAxis::Horizontal}, std::pair{"Vertical", RectAxis::Vertical}};
}

// A rect in its own local space and the matrix from that space to screen pixels.
struct RectFrame {
  Rect rect;
  glm::mat3 localToScreen{1.0f};
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 pivot{0.5f};

  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  // Move one edge pair and keep the other where it is.
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Makes the rect `size` units long along `axis` with the anchors as they are.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  RectTransform* parentRect() const;
  // A root canvas: laid out over the whole screen by its Canvas.
  bool drivenByCanvas() const;

  RectFrame frame() const;
  Rect rect() const { return frame().rect; }
  glm::vec2 LocalToScreen(glm::vec2 local) const;
  // Nothing when the element is squashed flat (a zero scale, a quarter turn about x or y).
  std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen) const;
  // Lower-left, upper-left, upper-right, lower-right, in screen pixels.
  std::array<glm::vec2, 4> ScreenCorners() const;
  // The bounding box of the corners in screen pixels (the rect itself when not rotated).
  Rect WorldRect() const;
  glm::vec2 ScreenCentre() const;
  // The pivot in screen pixels (z = 0), the element's "position" for code that aims at it.
  glm::vec3 position() const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // Layout steps for code that walks many elements top-down (the event system, the renderer):
  // this element's frame given its parent's.
  RectFrame FrameInParent(const RectFrame& parent) const;

  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // GameObject::SetSiblingIndex clamps, so the largest index means "last".
  void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

  static void Describe(ClassBuilder<RectTransform>& c);
};

}  // namespace engine
