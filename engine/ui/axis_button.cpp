/*
 * Turns pointer down and up into writes of a virtual axis; held_ remembers an unfinished press so
 * that disabling can undo it.
 */
#include "engine/ui/axis_button.h"

#include "engine/input/input.h"

namespace engine {

void AxisButton::OnPointerDown(PointerEventData& event) {
  event.Use();
  held_ = true;
  VirtualInput::SetAxis(axisName, axisValue);
}

void AxisButton::OnPointerUp(PointerEventData&) {
  held_ = false;
  VirtualInput::SetAxis(axisName, 0.0f);
}

void AxisButton::OnDisable() {
  // Without this check, disabling an unpressed button would zero an axis another control may be
  // driving.
  if (!held_) return;
  held_ = false;
  VirtualInput::SetAxis(axisName, 0.0f);
}

void AxisButton::Describe(ClassBuilder<AxisButton>& c) {
  c.Field("axisName", &AxisButton::axisName).Field("axisValue", &AxisButton::axisValue).Property("isHeld", &AxisButton::isHeld);
}

}  // namespace engine
