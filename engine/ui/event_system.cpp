/*
 * Turns mouse, touch and scripted input into pointer events on UI objects, and typed text and keys
 * into calls on the focused input field. A press finds the object under the pointer, updates the
 * selection and records who gets the down, click and drag events; later moves and the release work
 * from that record until it is erased. Update polls the devices for the current system only, while
 * the scripted calls drive a pointer of their own through the same steps. Pointer work runs
 * between BeginDispatch and EndDispatch, which refuse nested calls and put off clearing the
 * pointer table while handlers run.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// Enabled event systems in the order they were enabled; they leave in OnDisable, which the
// world always calls before a component goes away.
std::vector<EventSystem*>& EnabledSystems() {
  static std::vector<EventSystem*> systems;
  return systems;
}

std::string& PendingText() {
  static std::string text;
  return text;
}

template <class Handler> bool HasHandler(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  }
  return false;
}

// Gives the nearest object, `from` included, that has an enabled handler; a null `from` gives
// null.
template <class Handler> GameObject* FindHandlerUpwards(GameObject* from) {
  for (GameObject* at = from; at; at = at->parent()) {
    if (HasHandler<Handler>(*at)) return at;
  }
  return nullptr;
}

Selectable* FindSelectableUpwards(GameObject* from) {
  for (GameObject* at = from; at; at = at->parent()) {
    for (const auto& c : at->components()) {
      auto* selectable = dynamic_cast<Selectable*>(c.get());
      // Interactability is not tested here: a non-interactable control still ends the search, so a
      // press on it does not select a control further up.
      if (selectable && selectable->isActiveAndEnabled()) return selectable;
    }
  }
  return nullptr;
}

// Sends one event to every enabled handler on `target`. The handlers are listed first and each
// is looked up again before its call, since an earlier one may destroy or disable it.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, PointerEventData& event, Call call) {
  GameObject* object = target.get();
  if (!object) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : object->components()) {
    if (c && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  }
  // Reset for each send, so a mark left by one kind of event does not carry over to the next.
  event.used = false;
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.get();
    // A handler called earlier in this loop may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(c), event);
  }
}

// References, not pointers, since a select or deselect callback may destroy the components still
// to be called. Disabled ones are listed too.
template <class T> std::vector<Ref<T>> RefsTo(GameObject* object) {
  std::vector<Ref<T>> found;
  if (!object) return found;
  for (const auto& c : object->components()) {
    if (auto* typed = dynamic_cast<T*>(c.get())) found.emplace_back(typed);
  }
  return found;
}

}  // namespace

EventSystem* EventSystem::current() {
  const auto& systems = EnabledSystems();
  // The system enabled last is in charge; when it is disabled, the one enabled before it takes
  // over again.
  return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() { EnabledSystems().push_back(this); }

void EventSystem::OnDisable() {
  std::erase(EnabledSystems(), this);
  // Press, Move and Release hold references into the pointer table while they call handlers, so
  // clearing it now would leave them dangling. EndDispatch does it instead.
  if (dispatching_) clearAfterDispatch_ = true;
  else pointers_.value.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selecting_) {
    LogWarning("EventSystem.SetSelectedGameObject was called from an OnSelect/OnDeselect; the call is ignored");
    return;
  }
  GameObject* old = selected_.value.get();
  if (old == object) return;
  selecting_ = true;
  // Held as a reference because an OnDeselect handler may destroy the new object, in which case
  // nothing ends up selected.
  const Ref<GameObject> next(object);
  for (const Ref<Selectable>& s : RefsTo<Selectable>(old)) {
    if (Selectable* selectable = s.get()) selectable->OnDeselect();
  }
  // Set between the two rounds: OnDeselect still sees the old selection, OnSelect the new one.
  selected_.value = next;
  for (const Ref<Selectable>& s : RefsTo<Selectable>(next.get())) {
    if (Selectable* selectable = s.get()) selectable->OnSelect();
  }
  selecting_ = false;
}

std::vector<UiHit> EventSystem::RaycastAll(glm::vec2 screen) const { return RaycastUi(gameObject().world(), screen); }

GameObject* EventSystem::TopHit(glm::vec2 screen) const {
  const std::vector<UiHit> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().object;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const auto& pointers = pointers_.value;
  // A pressed pointer is tested at its last known position. Otherwise only the mouse has a
  // position to test, so an unknown finger gives false.
  if (auto it = pointers.find(pointerId); it != pointers.end()) return TopHit(it->second.data.position) != nullptr;
  return pointerId == kMousePointerId && TopHit(Input::mousePosition()) != nullptr;
}

// ---- dispatch ----

bool EventSystem::BeginDispatch(const char* what) {
  // A nested call could erase or replace the pointer state that the outer one is still using.
  if (dispatching_) {
    LogWarning(std::string("EventSystem.") + what + " was called from inside a pointer event handler; the call is ignored");
    return false;
  }
  dispatching_ = true;
  return true;
}

void EventSystem::EndDispatch() {
  dispatching_ = false;
  // Does the clearing that OnDisable put off; by now no handler is running and no reference into
  // the table is in use.
  if (clearAfterDispatch_) pointers_.value.clear();
  clearAfterDispatch_ = false;
}

// Once this system has been disabled by a handler, the events still owed are dropped.
void EventSystem::Press(int pointerId, glm::vec2 position) {
  if (clearAfterDispatch_) return;
  auto& pointers = pointers_.value;
  // A second press without a release between them ends the first as canceled: its target gets the
  // up event but no click.
  if (pointers.count(pointerId)) Release(pointerId, pointers[pointerId].data.position, true);
  if (clearAfterDispatch_) return;

  PointerEventData event;
  event.pointerId = pointerId;
  event.position = event.pressPosition = position;
  event.hitObject = Ref<GameObject>(TopHit(position));

  Selectable* selectable = FindSelectableUpwards(event.hitObject.get());
  // Pressing empty space or a non-interactable control clears the selection, which is how an input
  // field loses it.
  SetSelectedGameObject(selectable && selectable->IsInteractable() ? &selectable->gameObject() : nullptr);
  if (clearAfterDispatch_) return;

  // Deselect handlers may have changed the scene: look the targets up afterwards.
  GameObject* hit = event.hitObject.get();
  PointerState& state = pointers[pointerId];
  state = PointerState{};
  // The three targets are searched separately and may differ: for a button inside a dragging
  // panel, the button takes the down or click and the panel takes the drag.
  state.pressTarget = Ref<GameObject>(FindHandlerUpwards<IPointerDownHandler>(hit));
  state.clickTarget = Ref<GameObject>(FindHandlerUpwards<IPointerClickHandler>(hit));
  state.dragTarget = Ref<GameObject>(FindHandlerUpwards<IDragHandler>(hit));
  // An object that handles only clicks still counts as the pressed one.
  event.pressObject = state.pressTarget ? state.pressTarget : state.clickTarget;
  state.data = event;
  Send<IPointerDownHandler>(state.pressTarget, state.data, [](auto& h, auto& e) { h.OnPointerDown(e); });
}

void EventSystem::Move(int pointerId, glm::vec2 position) {
  if (clearAfterDispatch_) return;
  auto it = pointers_.value.find(pointerId);
  // A pointer that is not pressed has no entry, so plain hovering sends nothing.
  if (it == pointers_.value.end()) return;
  PointerState& state = it->second;
  PointerEventData& event = state.data;
  event.delta = position - event.position;
  // A pointer that stayed put sends no drag event, and the object under it is not looked up again.
  if (event.delta == glm::vec2(0.0f)) return;
  event.position = position;
  event.hitObject = Ref<GameObject>(TopHit(position));

  // Measured from the press position, not from the last move, so slow movement adds up. With a
  // threshold of 10, a distance of exactly 10 is still a click and 10.5 starts a drag.
  if (!event.dragging && !state.dragEnded && glm::distance(position, event.pressPosition) > pixelDragThreshold) {
    event.dragging = true;
    // Final for this press: moving back to the start does not bring the click back.
    state.clickable = false;
    if (state.pressTarget && state.pressTarget != state.dragTarget) {
      Send<IPointerUpHandler>(state.pressTarget, event, [](auto& h, auto& e) { h.OnPointerUp(e); });
      // Emptied so that Release does not send a second up event to the same object.
      state.pressTarget = Ref<GameObject>();
      if (clearAfterDispatch_) return;
    }
    Send<IBeginDragHandler>(state.dragTarget, event, [](auto& h, auto& e) { h.OnBeginDrag(e); });
    if (clearAfterDispatch_) return;
  }
  if (event.dragging && !state.dragEnded) {
    Send<IDragHandler>(state.dragTarget, event, [](auto& h, auto& e) { h.OnDrag(e); });
  }
}

void EventSystem::EndDrag(int pointerId, glm::vec2 position) {
  Move(pointerId, position);
  auto it = pointers_.value.find(pointerId);
  if (clearAfterDispatch_ || it == pointers_.value.end()) return;
  PointerState& state = it->second;
  if (!state.data.dragging || state.dragEnded) return;
  // Set before the handlers run and kept until the release. Later moves only update the position,
  // neither starting a new drag nor ending this one twice.
  state.dragEnded = true;
  Send<IEndDragHandler>(state.dragTarget, state.data, [](auto& h, auto& e) { h.OnEndDrag(e); });
  state.data.dragging = false;
}

void EventSystem::Release(int pointerId, glm::vec2 position, bool canceled) {
  // Brings the position and the drag state up to date first, so a jump beyond the threshold
  // between two polls counts as a drag and not as a click.
  Move(pointerId, position);
  auto it = pointers_.value.find(pointerId);
  if (clearAfterDispatch_ || it == pointers_.value.end()) return;
  PointerState& state = it->second;
  Send<IPointerUpHandler>(state.pressTarget, state.data, [](auto& h, auto& e) { h.OnPointerUp(e); });
  if (!clearAfterDispatch_ && !canceled && state.clickable && state.clickTarget) {
    // Looked up again after the up handlers, which may have changed the scene. The click needs the
    // same click target as the press, not the same graphic: down on a button's label and up on its
    // background still clicks.
    const Ref<GameObject> releasedOn(FindHandlerUpwards<IPointerClickHandler>(TopHit(position)));
    if (releasedOn == state.clickTarget) {
      Send<IPointerClickHandler>(state.clickTarget, state.data, [](auto& h, auto& e) { h.OnPointerClick(e); });
    }
  }
  // Also sent when the pointer is canceled, so a drag that has begun gets its end. It comes after
  // the up event.
  if (!clearAfterDispatch_ && state.data.dragging && !state.dragEnded) {
    Send<IEndDragHandler>(state.dragTarget, state.data, [](auto& h, auto& e) { h.OnEndDrag(e); });
  }
  // Erased last, because `state` refers to this entry.
  if (!clearAfterDispatch_) pointers_.value.erase(pointerId);
}

// Needs no press and leaves no pointer entry behind; the selection is not changed either.
void EventSystem::Scroll(glm::vec2 position, glm::vec2 notches) {
  if (clearAfterDispatch_) return;
  PointerEventData event;
  event.pointerId = kMousePointerId;
  event.position = event.pressPosition = position;
  event.scrollDelta = notches;
  GameObject* hit = TopHit(position);
  event.hitObject = Ref<GameObject>(hit);
  Send<IScrollHandler>(Ref<GameObject>(FindHandlerUpwards<IScrollHandler>(hit)), event,
                       [](auto& h, auto& e) { h.OnScroll(e); });
}

// ---- the scripted pointer ----

bool EventSystem::PointerDown(float x, float y) {
  if (!BeginDispatch("PointerDown")) return false;
  Press(kScriptPointerId, {x, y});
  EndDispatch();
  // True means that the press was carried out, not that it hit something.
  return true;
}

bool EventSystem::PointerDrag(float x, float y) {
  if (!pointers_.value.count(kScriptPointerId)) {
    LogWarning("pointer drag at " + std::to_string(x) + ", " + std::to_string(y) + " without a pointer down first");
    return false;
  }
  if (!BeginDispatch("PointerDrag")) return false;
  Move(kScriptPointerId, {x, y});
  EndDispatch();
  return true;
}

bool EventSystem::PointerEndDrag(float x, float y) {
  if (!pointers_.value.count(kScriptPointerId)) {
    LogWarning("pointer enddrag at " + std::to_string(x) + ", " + std::to_string(y) + " without a pointer down first");
    return false;
  }
  if (!BeginDispatch("PointerEndDrag")) return false;
  EndDrag(kScriptPointerId, {x, y});
  EndDispatch();
  return true;
}

bool EventSystem::PointerUp(float x, float y) {
  if (!pointers_.value.count(kScriptPointerId)) {
    LogWarning("pointer up at " + std::to_string(x) + ", " + std::to_string(y) + " without a pointer down first");
    return false;
  }
  if (!BeginDispatch("PointerUp")) return false;
  Release(kScriptPointerId, {x, y}, false);
  EndDispatch();
  return true;
}

bool EventSystem::PointerClick(float x, float y) {
  if (!BeginDispatch("PointerClick")) return false;
  Press(kScriptPointerId, {x, y});
  // Same position as the press, so the move inside Release finds no distance and cannot start a
  // drag. Both halves share one dispatch.
  Release(kScriptPointerId, {x, y}, false);
  EndDispatch();
  return true;
}

bool EventSystem::PointerScroll(float x, float y, float notches) {
  if (!BeginDispatch("PointerScroll")) return false;
  Scroll({x, y}, {0.0f, notches});
  EndDispatch();
  return true;
}

// ---- devices ----

void EventSystem::FeedText(std::string_view utf8) { PendingText() += utf8; }

void EventSystem::Update() {
  // With several systems enabled, letting each poll would deliver the same input more than once.
  if (current() != this) return;
  if (!BeginDispatch("Update")) return;
  PollMouse();
  PollTouches();
  EndDispatch();
  // After the pointers, so that text typed in the same frame goes to the field just pressed.
  // Outside the dispatch, so code run by the field may use the scripted pointer calls.
  DeliverKeys();
}

void EventSystem::PollMouse() {
  const glm::vec2 position = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) Press(kMousePointerId, position);
  else Move(kMousePointerId, position);
  // A button that is simply not held also counts as released, so the pointer does not stay pressed
  // if the up edge was missed. Down and up in the same frame give a press and a release in this
  // one poll.
  const bool released = Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0);
  if (released && pointers_.value.count(kMousePointerId)) Release(kMousePointerId, position, false);
  const float wheel = Input::GetAxisRaw("Mouse ScrollWheel");
  if (wheel != 0.0f) Scroll(position, {0.0f, wheel});
}

void EventSystem::PollTouches() {
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& touch : touches) {
    if (clearAfterDispatch_) return;
    const bool known = pointers_.value.count(touch.fingerId) > 0;
    const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A finger already down when this system started is left alone until it lifts; one first
    // seen already Ended (down and up between two polls) still taps.
    if (touch.phase == TouchPhase::Began || (!known && touch.phase == TouchPhase::Ended)) {
      Press(touch.fingerId, touch.position);
    } else if (!known) {
      continue;
    } else {
      Move(touch.fingerId, touch.position);
    }
    // Checked again because a press or move handler may have disabled this system. For a tap first
    // seen as Ended, the release follows the press right here.
    if (ending && pointers_.value.count(touch.fingerId)) {
      Release(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
    }
  }
  // Collected first, since Release erases from the table this loop walks.
  std::vector<std::pair<int, glm::vec2>> lost;
  for (const auto& [id, state] : pointers_.value) {
    // Pointers with negative ids are not matched against the touch list and so are never taken for
    // lost fingers.
    if (id < 0) continue;
    const bool present = std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (!present) lost.emplace_back(id, state.data.position);
  }
  // A finger that vanished without an end phase is canceled at its last position, so its target
  // gets the up event but no click.
  for (const auto& [id, position] : lost) Release(id, position, true);
}

void EventSystem::DeliverKeys() {
  std::string typed;
  // Taken out even when no field is focused, so text typed with nothing to receive it is dropped
  // and does not appear in the next field.
  typed.swap(PendingText());
  // Asked anew before each step, because typing, submitting or canceling may move the focus or
  // destroy the field.
  auto focusedField = [this]() -> InputField* {
    GameObject* selected = currentSelectedGameObject();
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
  };
  // Text goes before the keys, so Return in the same frame submits what was just typed, and
  // Backspace removes from its end.
  if (InputField* field = focusedField(); field && !typed.empty()) field->TypeText(typed);
  if (InputField* field = focusedField(); field && Input::GetKeyDown(KeyCode::Backspace)) field->DeleteBackward();
  if (InputField* field = focusedField(); field && Input::GetKeyDown(KeyCode::Return)) field->Submit();
  if (InputField* field = focusedField(); field && Input::GetKeyDown(KeyCode::Escape)) field->CancelEdit();
}

void EventSystem::Describe(ClassBuilder<EventSystem>& c) {
  c.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Property("currentSelectedGameObject", &EventSystem::currentSelectedRef)
      .Op("PointerDown", &EventSystem::PointerDown)
      .Op("PointerDrag", &EventSystem::PointerDrag)
      .Op("PointerEndDrag", &EventSystem::PointerEndDrag)
      .Op("PointerUp", &EventSystem::PointerUp)
      .Op("PointerClick", &EventSystem::PointerClick)
      .Op("PointerScroll", &EventSystem::PointerScroll);
}

}  // namespace engine
