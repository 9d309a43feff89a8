#pragma once
// Toggle: an on/off switch. A click flips it while it is interactable; every change of isOn
// (click, SetIsOn, the console's `set Toggle#k.isOn`) calls onValueChanged with the new
// value. `graphic` (the check mark) is enabled exactly while the toggle is on.
// Toggle groups (radio buttons) are not provided.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& event) override;
  void OnEnable() override { ShowState(); }

  static void Describe(ClassBuilder<Toggle>& c);

 private:
  void ShowState();
  bool isOn_ = false;
};

}  // namespace engine
