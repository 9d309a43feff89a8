#pragma once
// Frame-resumed tasks: C++20 coroutines that a component starts and the engine resumes.
//
//   Task Fade() {
//     while (alpha > 0) { alpha -= Time::deltaTime(); co_await NextFrame(); }
//     co_await WaitSeconds(2.0f);          // game time: stands still at time scale 0
//     co_await WaitRealSeconds(0.5f);      // real time: runs on at time scale 0
//     co_await EndOfFrame();               // after rendering, before deferred destroys
//     co_await WaitUntil([this] { return ready; });
//     co_await OtherTask();                // runs it as a child and waits for it to end
//   }
//   StartTask(Fade());
//
// A task runs at once up to its first wait, then is resumed by the engine after Update (or at
// the end of the frame for EndOfFrame). It ends when it returns, when StopTask/StopAllTasks
// stops it, or with its component (destroyed, or its object made inactive); a stopped task's
// locals are destroyed without running further.
//
// Hazard: a task that is a lambda with captures outlives the lambda object. Write tasks as
// member functions of the component (they may use `this`, which outlives them) or as free
// functions that take their arguments by value.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Task };

struct TaskWait {
  WaitKind kind = WaitKind::None;
  double untilSeconds = 0.0;  // on the clock the kind names
  long long frame = 0;        // the frame in which the wait began
  std::function<bool()> condition;
  std::uint64_t childTask = 0;
};

class Task {
 public:
  struct promise_type {
    TaskWait wait;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) { Destroy(); handle_ = std::exchange(other.handle_, {}); }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await OtherTask()` inside a task: start it as a child and wait for it.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  void Destroy() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

// Names a started task for StopTask. Ids are never reused, so a stale handle stops nothing.
struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitSeconds(float seconds);      // scaled game time
detail::WaitAwaiter WaitRealSeconds(float seconds);  // unscaled real time
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
