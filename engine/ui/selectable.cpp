/*
 * Tracks the press that derived controls share and derives interactability and tint on demand, so
 * a change in a canvas group above shows at the next query.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InheritedBy(gameObject()).interactable;
}

bool Selectable::isSelected() const {
  const EventSystem* system = EventSystem::current();
  return system && system->currentSelectedGameObject() == &gameObject();
}

// Disabled wins over pressed, even while the pointer is still held.
Colour Selectable::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return isPointerDown() ? pressedColor : normalColor;
}

void Selectable::Select() {
  if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pointerDown_.value = true;
}

// Clears without checking interactability, so a control switched off mid-press does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_.value = false; }

}  // namespace engine
