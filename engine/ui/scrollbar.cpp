/*
 * Turns pointer positions into a value and shows value and size through the handle's anchors.
 * Pointer input goes through SetValue, which notifies listeners first and the linked ScrollRect
 * second. The ScrollRect answers through SetSize and SetValueWithoutNotify, which only redraw, so
 * the two do not call each other endlessly.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

// Infinities become 0 as well as NaN, which std::clamp alone would let through.
float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = Unit(value);
  UpdateVisuals();
}

// Compares the stored values, after limiting: setting 1.5 on a bar already at 1 notifies nobody.
void Scrollbar::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ == before) return;
  onValueChanged.Invoke(value_);
  // The listeners may have unlinked or destroyed things: look the link up afterwards.
  if (ScrollRect* scroll = linkedScrollRect_.get()) scroll->OnScrollbarMoved(*this);
}

void Scrollbar::SetSize(float size) {
  size_ = Unit(size);
  UpdateVisuals();
}

const RectTransform* Scrollbar::Track() const {
  if (const RectTransform* handle = handleRect.get()) {
    if (const RectTransform* track = handle->parentRect()) return track;
  }
  return gameObject().GetComponent<RectTransform>();
}

// Value 0.5 with size 0.2 gives start 0.5 * 0.8 = 0.4, so the handle spans 0.4..0.6 of the track.
void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int axis = AxisOf(direction);
  const float along = IsReversed(direction) ? 1.0f - value_ : value_;
  const float start = along * (1.0f - size_);
  handle->anchorMin[axis] = start;
  handle->anchorMax[axis] = start + size_;
}

// Undoes UpdateVisuals. On a track of 0..200 with size 0.2 the handle is 40 long and travels 160;
// a pointer at 100 with no grab offset gives (100 - 20) / 160 = 0.5. A handle filling the track
// has no travel, which would divide by zero.
void Scrollbar::SetFromPointer(glm::vec2 screen) {
  const RectTransform* track = Track();
  if (!track) return;
  const auto local = track->ScreenToLocal(screen);
  const Rect r = track->rect();
  const int axis = AxisOf(direction);
  const float handleLength = r.size()[axis] * size_;
  const float travel = r.size()[axis] - handleLength;
  if (!local || travel <= 0.0f) return;
  const float handleStart = (*local)[axis] - grabOffset_.value - handleLength * 0.5f - r.min()[axis];
  const float along = handleStart / travel;
  SetValue(IsReversed(direction) ? 1.0f - along : along);
}

// Pressing the handle only records the offset from its centre, so the handle does not jump when
// dragging starts.
void Scrollbar::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  grabOffset_.value = 0.0f;
  const RectTransform* handle = handleRect.get();
  const RectTransform* track = Track();
  if (handle && track && handle->ContainsScreenPoint(event.position)) {
    const auto pointer = track->ScreenToLocal(event.position);
    const auto centre = track->ScreenToLocal(handle->ScreenCentre());
    if (pointer && centre) grabOffset_.value = (*pointer)[AxisOf(direction)] - (*centre)[AxisOf(direction)];
    return;
  }
  SetFromPointer(event.position);
}

void Scrollbar::OnDrag(PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Scrollbar::Describe(ClassBuilder<Scrollbar>& c) {
  c.Property("value", &Scrollbar::value, &Scrollbar::SetValue)
      .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
      .Field("direction", &Scrollbar::direction)
      .Field("handleRect", &Scrollbar::handleRect);
  DescribeSelectable(c);
}

}  // namespace engine
