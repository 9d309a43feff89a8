/*
 * Maps a pointer position to a share of the track, then to a value between minValue and maxValue,
 * and shows the result through the anchors of the fill and the handle. Every route that sets the
 * value passes through Constrained.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The limits may be given in either order, but std::clamp needs them sorted. A value that is not
// finite becomes the lower limit.
float Slider::Constrained(float value) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (!std::isfinite(value)) value = lo;
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrained(value);
  UpdateVisuals();
}

// The parameter hides the accessor of the same name, hence this->value().
void Slider::SetValue(float value) {
  const float before = this->value();
  SetValueWithoutNotify(value);
  if (this->value() != before) onValueChanged.Invoke(this->value());
}

// Works for swapped limits too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. Equal limits
// would divide by zero.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

// At 0.25 the fill spans 0..0.25, or 0.75..1 when reversed. The handle's two anchors coincide, so
// its length along the track comes from its sizeDelta alone.
void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const float n = normalizedValue();
  const bool reversed = IsReversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : n;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - n : n;
  }
}

// A handle without a parent rect falls through to the slider's own rect, not to the fill's parent.
// Pointers beyond the ends are limited by SetNormalizedValue.
void Slider::SetFromPointer(glm::vec2 screen) {
  const RectTransform* area = nullptr;
  if (const RectTransform* handle = handleRect.get()) area = handle->parentRect();
  else if (const RectTransform* fill = fillRect.get()) area = fill->parentRect();
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  const auto local = area->ScreenToLocal(screen);
  const Rect r = area->rect();
  const int axis = AxisOf(direction);
  if (!local || r.size()[axis] <= 0.0f) return;
  const float n = ((*local)[axis] - r.min()[axis]) / r.size()[axis];
  SetNormalizedValue(IsReversed(direction) ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::Describe(ClassBuilder<Slider>& c) {
  c.Property("value", &Slider::value, &Slider::SetValue)
      .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect);
  DescribeSelectable(c);
}

}  // namespace engine
