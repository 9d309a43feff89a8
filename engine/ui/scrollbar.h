#pragma once
// Scrollbar: a handle sliding along a track; value 0..1 is the handle's place, size 0..1 its
// length as a part of the track.
//
// The track is handleRect's parent rect (else the scrollbar's own rect). A press on the
// handle grabs it where it was pressed; a press on the track beside it brings the handle's
// centre to the pointer; dragging moves it. Every change of value by the player or SetValue
// calls onValueChanged, and then moves the ScrollRect the bar is linked to. The handle is
// shown by anchoring handleRect along the track.

#include <glm/vec2.hpp>

#include "engine/ui/selectable.h"
#include "engine/ui/slide_direction.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class ScrollRect;

class Scrollbar final : public Selectable, public IDragHandler {
 public:
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEnable() override { UpdateVisuals(); }

  static void Describe(ClassBuilder<Scrollbar>& c);

 private:
  friend class ScrollRect;
  const RectTransform* Track() const;
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);

  float value_ = 0.0f;
  float size_ = 0.2f;
  Uncopied<float> grabOffset_;      // along the track, track units: pointer minus handle centre
  Ref<ScrollRect> linkedScrollRect_;  // set by the ScrollRect that uses this bar
};

}  // namespace engine
