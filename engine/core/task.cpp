/*
 * Implements the awaiters behind co_await inside a task. Each timed or conditional wait becomes a
 * TaskWait that the awaiter moves into the coroutine's promise, where the scheduler reads it to
 * decide when to resume. Awaiting another task starts it as a child first and suspends the parent
 * only if that child is still unfinished.
 */
#include "engine/core/task.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/task_scheduler.h"
#include "engine/core/time.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    LogError(std::string("a task ended with an exception: ") + error.what());
  } catch (...) {
    LogError("a task ended with an unknown exception");
  }
}

bool Task::ChildAwaiter::await_suspend(Handle parent) {
  TaskScheduler* scheduler = TaskScheduler::Current();
  if (!scheduler || !child) return false;
  const std::uint64_t childId = scheduler->StartChild(child);
  // StartChild has already run the child up to its first wait. Returning false lets the parent go
  // on at once, without suspending.
  if (!scheduler->IsRunning(childId)) return false;  // finished without waiting
  parent.promise().wait = TaskWait{.kind = WaitKind::Task, .frame = Time::frameCount(), .childTask = childId};
  return true;
}

namespace {
detail::WaitAwaiter MakeWait(WaitKind kind, double untilSeconds = 0.0) {
  TaskWait wait;
  wait.kind = kind;
  wait.untilSeconds = untilSeconds;
  // NextFrame is ready only when frameCount() exceeds this stamp, so a wait begun during Update
  // isn't ended by the same frame's pass.
  wait.frame = Time::frameCount();
  return detail::WaitAwaiter{std::move(wait)};
}
}  // namespace

detail::WaitAwaiter NextFrame() { return MakeWait(WaitKind::NextFrame); }
detail::WaitAwaiter WaitSeconds(float seconds) { return MakeWait(WaitKind::GameSeconds, Time::time() + seconds); }
detail::WaitAwaiter WaitRealSeconds(float seconds) {
  return MakeWait(WaitKind::RealSeconds, Time::realtimeSinceStartup() + seconds);
}
detail::WaitAwaiter EndOfFrame() { return MakeWait(WaitKind::EndOfFrame); }
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  detail::WaitAwaiter awaiter = MakeWait(WaitKind::Until);
  awaiter.wait.condition = std::move(condition);
  return awaiter;
}

}  // namespace engine
