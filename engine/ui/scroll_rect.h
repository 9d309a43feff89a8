#pragma once
// ScrollRect: moves its `content` about behind its `viewport` (the ScrollRect's own rect when
// none is given) by dragging, the mouse wheel, its scrollbars or code.
//
// The normalized position on an axis says which part of the content shows: vertically 1 is
// the content's top edge at the viewport's top and 0 its bottom edge at the viewport's bottom;
// horizontally 0 is the left edge at the left and 1 the right edge at the right. Content no
// longer than the viewport on an axis reads as the start there (1 vertically, 0
// horizontally) and is held at the top (left) edge.
//
// Clamped keeps the content within those ends after every move; Unrestricted lets it go
// anywhere. There is no inertia and no elastic overshoot: a drag moves the content with the
// pointer and stops with it. A wheel notch moves it by scrollSensitivity viewport units, away
// from the player showing what is above.
//
// onValueChanged(normalizedPosition) is called after every move of the content, also when
// code moved the content or changed its size (noticed in LateUpdate). The scrollbars follow
// the content (value and size, without their own onValueChanged); moving a scrollbar moves
// the content.
//
// The content is moved by its anchoredPosition, in the units of its parent rect.

#include <array>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/uncopied.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Clamped };
constexpr auto DescribeEnum(MovementType) {
  return std::array{std::pair{"Unrestricted", MovementType::Unrestricted}, std::pair{"Clamped", MovementType::Clamped}};
}

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 20.0f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UiEvent<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
  void SetNormalizedPosition(glm::vec2 position);
  float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedOnAxis(0, position); }
  float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedOnAxis(1, position); }

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;
  void OnEnable() override;
  void LateUpdate() override;

  static void Describe(ClassBuilder<ScrollRect>& c);

 private:
  friend class Scrollbar;
  // The viewport's rect and the content's bounding box, both in viewport local units.
  struct Bounds {
    Rect view;
    Rect content;
  };
  RectTransform* viewRect() const;
  std::optional<Bounds> bounds() const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float position);
  // Moves the content by `delta` viewport units (no clamping).
  void MoveContent(glm::vec2 delta);
  // Clamps, updates the scrollbars and reports a move.
  void Settle();
  void LinkScrollbars();
  void OnScrollbarMoved(const Scrollbar& bar);

  Uncopied<bool> dragging_;
  Uncopied<glm::vec2> dragStartPointer_;  // viewport units
  Uncopied<glm::vec2> dragStartContent_;  // content's anchoredPosition
  Uncopied<glm::vec2> reportedContent_;   // content's anchoredPosition at the last report
  Uncopied<bool> settling_;
};

}  // namespace engine
