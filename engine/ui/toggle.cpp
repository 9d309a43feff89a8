/*
 * Keeps the check mark in step with the on/off state: a click or SetIsOn ends in
 * SetIsOnWithoutNotify, which stores the value and updates the mark before listeners run.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  // Setting the value it already has calls no listener.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
  if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Describe(ClassBuilder<Toggle>& c) {
  c.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn).Field("graphic", &Toggle::graphic);
  DescribeSelectable(c);
}

}  // namespace engine
