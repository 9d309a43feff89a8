#pragma once
// EventSystem: turns pointers into UI events and keeps the selected object.
//
// It is a component, one per scene (put it on an object made early in the scene builder, so
// its Update runs before the other components' and they see this frame's events). When
// several are enabled, current() is the one enabled last, and only it reads the devices.
// Every frame its Update reads Input: the mouse (left button) as pointer kMousePointerId, the
// mouse wheel ("Mouse ScrollWheel", in notches), every touch by its finger id, and the text and
// the Backspace / Return / Escape keys meant for a focused InputField. It works the same
// headless: whatever feeds Input drives it.
//
// The scenario console and tests drive a pointer of their own (kScriptPointerId) directly,
// between frames, with PointerDown/Drag/EndDrag/Up/Click(x, y) in screen pixels (origin
// bottom-left, y up). Each call sends its events at once and returns false, with a log line,
// when it makes no sense (a drag or an up with no pointer down).
//
// One pointer's life:
//   down     the topmost raycast-target graphic under it (canvases by sort order, later
//            siblings and children on top; masks, raycastTarget and canvas groups honoured)
//            is the hit. The selection becomes the first Selectable from the hit upwards if
//            it is interactable, else nothing. Then OnPointerDown goes to the first handler
//            upwards. The click target (first IPointerClickHandler upwards) and the drag
//            target (first IDragHandler upwards) are remembered; the event's pressObject is
//            the down handler's object, else the click target's.
//   move     once it is further than pixelDragThreshold from where it went down, the drag
//            begins: the click is off; if the press went to another object than the drag
//            target, that object gets OnPointerUp now; the drag target gets OnBeginDrag. While
//            dragging, every move sends OnDrag. Moves within the threshold send nothing.
//   enddrag  (scripted) the move, then OnEndDrag; no new drag begins before the pointer is up.
//   up       the move, OnPointerUp to the object that took the press, OnPointerClick to the
//            click target if no drag began and the pointer is released over that same
//            target, then OnEndDrag if a drag is still going. A cancelled touch clicks nothing.
//   click    (scripted) down and up at one point.
// Each event's receivers are looked up again just before it is sent (as Refs), so a handler
// may destroy objects or rearrange the hierarchy; a receiver that is gone is skipped.
// Handlers must not call the pointer functions themselves (refused with a log line).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/uncopied.h"

namespace engine {

class GameObject;

class EventSystem final : public Component {
 public:
  // Screen pixels a pointer may wander from where it went down and still click.
  float pixelDragThreshold = 10.0f;

  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.value.get(); }
  Ref<GameObject> currentSelectedRef() const { return selected_.value; }
  // Tells the old selection's Selectables OnDeselect and the new one's OnSelect. A call from
  // inside those is refused with a log line.
  void SetSelectedGameObject(GameObject* object);

  // Graphics under a screen point that catch pointers, topmost first.
  std::vector<UiHit> RaycastAll(glm::vec2 screen) const;
  // True while the pointer is down over a raycast target, or (the mouse, also when up) its
  // position is over one. Cameras use it to leave touches on the UI alone.
  bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;

  bool PointerDown(float x, float y);
  bool PointerDrag(float x, float y);
  bool PointerEndDrag(float x, float y);
  bool PointerUp(float x, float y);
  bool PointerClick(float x, float y);
  // A wheel turn of `notches` (positive: away from the player) at a point.
  bool PointerScroll(float x, float y, float notches);

  // Text typed on a keyboard (UTF-8), for the window layer's text-input events: Input has no
  // text channel. Delivered to the focused InputField on the next Update; control characters
  // are dropped (Backspace and Return come from Input's keys).
  static void FeedText(std::string_view utf8);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(ClassBuilder<EventSystem>& c);

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> pressTarget;  // got OnPointerDown and is owed OnPointerUp
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool clickable = true;
    bool dragEnded = false;
  };

  bool BeginDispatch(const char* what);
  void EndDispatch();
  GameObject* TopHit(glm::vec2 screen) const;
  void Press(int pointerId, glm::vec2 position);
  void Move(int pointerId, glm::vec2 position);
  void EndDrag(int pointerId, glm::vec2 position);
  void Release(int pointerId, glm::vec2 position, bool canceled);
  void Scroll(glm::vec2 position, glm::vec2 notches);
  void PollMouse();
  void PollTouches();
  void DeliverKeys();

  Uncopied<std::map<int, PointerState>> pointers_;
  Uncopied<Ref<GameObject>> selected_;
  bool selecting_ = false;
  bool dispatching_ = false;
  bool clearAfterDispatch_ = false;
};

}  // namespace engine
