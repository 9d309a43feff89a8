#pragma once
// Pointer events and the handler interfaces components implement to receive them.
//
//   class Setir : public engine::Component, public engine::IPointerDownHandler,
//                 public engine::IDragHandler, public engine::IEndDragHandler { ... };
//
// The event system sends an event to the first object, from the hit graphic's object upwards,
// that has an enabled component implementing the interface, and there to every such
// component in slot order. See event_system.h for when each event is sent.
//
// Positions are screen pixels, origin at the bottom-left corner, y up.

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace engine {

class GameObject;

// Touches use their finger ids (0 and up); the mouse and the scripted pointer have their own.
inline constexpr int kMousePointerId = -1;
inline constexpr int kScriptPointerId = -2;

struct PointerEventData {
  int pointerId = kMousePointerId;
  glm::vec2 position{0.0f};       // now
  glm::vec2 delta{0.0f};          // since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};  // where it went down
  glm::vec2 scrollDelta{0.0f};    // scroll events: wheel notches, y up = away from the player
  bool dragging = false;          // a drag has begun (moved beyond the event system's threshold)
  Ref<GameObject> hitObject;      // the object of the topmost graphic under the pointer, or none
  Ref<GameObject> pressObject;    // the object that took the pointer down, or none
  // Set by a handler that has dealt with the event. Cleared before each event is sent; the
  // other handlers of the same event see it.
  bool used = false;

  void Use() { used = true; }
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
// The drag target is the first object upwards with an IDragHandler; it also gets the begin
// and end of the drag if it implements those.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine
