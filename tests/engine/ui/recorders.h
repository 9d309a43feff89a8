/*
 * The press and drag recorders share a base that turns each callback into a line of object name
 * and event name and then runs an optional hook. A test points several recorders at one journal
 * and compares its joined text.
 */
#pragma once
// Components that write the pointer events they get into a journal, for the event tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"

namespace ui_test {

struct Journal {
  std::vector<std::string> lines;
  std::string Text() const {
    // The separator goes in front of a line once there is text before it, so an empty journal
    // gives an empty string.
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : " | ") + line;
    return out;
  }
};

class RecorderBase : public engine::Component {
 public:
  // May stay null, in which case the hook still runs.
  Journal* journal = nullptr;
  // Runs after the event is written down: the place for handlers that misbehave.
  std::function<void(const std::string& event, engine::PointerEventData&)> hook;

 protected:
  void Note(const std::string& event, engine::PointerEventData& data) {
    // Written before the hook runs, because a hook may destroy this object and its name with it.
    if (journal) journal->lines.push_back(gameObject().name + " " + event);
    if (hook) hook(event, data);
  }
};

// Has no drag handlers, so a drag that starts on such an object can go to a parent.
class PressRecorder final : public RecorderBase,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
};

class DragRecorder final : public RecorderBase,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& e) override { Note("begindrag", e); }
  void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(engine::PointerEventData& e) override { Note("enddrag", e); }
};

}  // namespace ui_test
