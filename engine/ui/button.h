#pragma once
// Button: calls its onClick listeners when clicked (pointer down and up on it without a
// drag), if it is interactable.
//
// The console reaches it as `call Button#k onClick` (the listeners, whatever the state, as a
// scene's own binding would call them) and `call Button#k Press` (what a click does: nothing
// while not interactable or inactive). See ui_event.h for listeners and Instantiate.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void Press();
  void InvokeOnClick() { onClick.Invoke(); }
  void OnPointerClick(PointerEventData& event) override;

  static void Describe(ClassBuilder<Button>& c);
};

}  // namespace engine
