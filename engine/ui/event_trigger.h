#pragma once
// EventTrigger: hands the pointer events of its object to listeners, for code that wants
// them without a component class of its own (a steering wheel image, for one).
//
//   trigger.AddListener(EventTriggerType::PointerDown, [wheel](PointerEventData& e) { ... });
//
// It implements every handler interface, so its object takes all pointer events, drags
// included, whether or not a listener waits for them: parents do not get them. See ui_event.h
// about listeners and Instantiate.

#include <array>
#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };
constexpr auto DescribeEnum(EventTriggerType) {
  return std::array{std::pair{"PointerDown", EventTriggerType::PointerDown},
                    std::pair{"PointerUp", EventTriggerType::PointerUp},
                    std::pair{"PointerClick", EventTriggerType::PointerClick},
                    std::pair{"BeginDrag", EventTriggerType::BeginDrag},
                    std::pair{"Drag", EventTriggerType::Drag},
                    std::pair{"EndDrag", EventTriggerType::EndDrag},
                    std::pair{"Scroll", EventTriggerType::Scroll}};
}

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
 public:
  using Event = UiEvent<PointerEventData&>;

  Event::ListenerId AddListener(EventTriggerType type, Event::Listener listener) {
    return events_[Index(type)].AddListener(std::move(listener));
  }
  Event& EventFor(EventTriggerType type) { return events_[Index(type)]; }
  void RemoveAllListeners() {
    for (Event& e : events_) e.RemoveAllListeners();
  }

  void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }
  void OnScroll(PointerEventData& e) override { Raise(EventTriggerType::Scroll, e); }

 private:
  static constexpr std::size_t Index(EventTriggerType type) { return static_cast<std::size_t>(type); }
  void Raise(EventTriggerType type, PointerEventData& e) { events_[Index(type)].Invoke(e); }

  std::array<Event, 7> events_;
};

}  // namespace engine
