#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along its rect.
//
// The pointer's place along the slide area (the parent rect of handleRect, else of fillRect,
// else the slider's own rect) in `direction` gives the value; every change calls
// onValueChanged. The slider shows its value by anchoring: fillRect spans from the start of
// the area to the value, handleRect sits at the value. value() is always inside the range
// (also after minValue/maxValue are changed) and whole with wholeNumbers.

#include <glm/vec2.hpp>

#include "engine/ui/selectable.h"
#include "engine/ui/slide_direction.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return Constrained(value_); }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0..1 across the range.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEnable() override { UpdateVisuals(); }

  static void Describe(ClassBuilder<Slider>& c);

 private:
  float Constrained(float value) const;
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);

  float value_ = 0.0f;
};

}  // namespace engine
