/*
 * Routes a pointer click and the scripted Press through one interactability check, which
 * InvokeOnClick skips.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Describe(ClassBuilder<Button>& c) {
  DescribeSelectable(c);
  c.Op("onClick", &Button::InvokeOnClick).Op("Press", &Button::Press);
}

}  // namespace engine
