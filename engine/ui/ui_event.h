#pragma once
// UiEvent: the listener list of a UI control (a button's onClick, a toggle's onValueChanged).
//
// Listeners are std::function and run in the order they were added. Invoke works on a copy of
// the list, so a listener may add or remove listeners, or destroy the control, while it runs.
//
// Hazard: Instantiate copies a control's listeners as they are. A listener that captured a raw
// pointer (or `this`) keeps pointing at the original's target. Listeners meant for the copy
// are added after Instantiate, or capture Ref<T>s, which Instantiate remaps into the copy.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;

  // Returns an id for RemoveListener; an empty function is not added (returns 0).
  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Entry> calling = listeners_;
    for (const Entry& e : calling) e.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
