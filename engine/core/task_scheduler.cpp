#include "engine/core/task_scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

TaskScheduler::~TaskScheduler() { StopAll(); }

TaskScheduler* TaskScheduler::Current() {
  World* world = World::Current();
  return world ? &world->tasks() : nullptr;
}

TaskHandle TaskScheduler::Start(Component& owner, Task::Handle handle, std::uint64_t parentTask) {
  const std::uint64_t id = nextId_++;
  entries_.push_back(Entry{.id = id, .handle = handle, .owner = &owner, .parent = parentTask});
  Resume(entries_.size() - 1);
  return TaskHandle{id};
}

std::uint64_t TaskScheduler::StartChild(Task::Handle child) {
  const Entry* parent = runningStack_.empty() ? nullptr : Find(runningStack_.back());
  if (!parent) {
    child.destroy();
    return 0;
  }
  // The owner outlives the call: it is running the parent right now.
  return Start(*const_cast<Component*>(parent->owner), child, parent->id).id;
}

void TaskScheduler::Resume(std::size_t index) {
  const std::uint64_t id = entries_[index].id;
  entries_[index].running = true;
  runningStack_.push_back(id);
  Task::Handle handle = entries_[index].handle;
  handle.resume();  // may start or stop tasks: entries_ may move
  runningStack_.pop_back();
  Entry* entry = Find(id);
  entry->running = false;
  if (!entry->stopped && !handle.done()) return;
  const bool ended = !entry->stopped;
  const std::uint64_t parent = entry->parent;
  Finish(*entry);
  // A parent awaiting this task goes on in the same pass, not a frame later.
  if (ended && parent) ResumeParent(parent, id);
}

void TaskScheduler::ResumeParent(std::uint64_t parentId, std::uint64_t childId) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.id != parentId) continue;
    // A parent that is running started this child and finds it done in its own await.
    if (!e.handle || e.stopped || e.running) return;
    const TaskWait& wait = e.handle.promise().wait;
    if (wait.kind == WaitKind::Task && wait.childTask == childId) Resume(i);
    return;
  }
}

bool TaskScheduler::IsReady(const Entry& entry) const {
  const TaskWait& wait = entry.handle.promise().wait;
  switch (wait.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return Time::frameCount() > wait.frame;
    case WaitKind::GameSeconds: return Time::time() >= wait.untilSeconds;
    case WaitKind::RealSeconds: return Time::realtimeSinceStartup() >= wait.untilSeconds;
    case WaitKind::EndOfFrame: return false;  // only the end-of-frame pass resumes these
    case WaitKind::Until: return !wait.condition || wait.condition();
    case WaitKind::Task: return !IsRunning(wait.childTask);
  }
  return true;
}

void TaskScheduler::ResumeAfterUpdate() {
  // Tasks started during this pass already ran up to their first wait. A condition may stop
  // tasks, so the indices are kept stable until the pass is over.
  ++walking_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.handle || entry.stopped || entry.running) continue;
    if (IsReady(entry)) Resume(i);
  }
  --walking_;
  CompactIfIdle();
}

void TaskScheduler::ResumeAtEndOfFrame() {
  ++walking_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.handle || entry.stopped || entry.running) continue;
    if (entry.handle.promise().wait.kind == WaitKind::EndOfFrame) Resume(i);
  }
  --walking_;
  CompactIfIdle();
}

void TaskScheduler::Finish(Entry& entry) {
  const Task::Handle handle = std::exchange(entry.handle, {});
  entry.stopped = true;
  // The frame's locals may start or stop tasks as they are destroyed: `entry` may move, and
  // entries_ stays uncompacted for the index loops that led here.
  ++walking_;
  if (handle) handle.destroy();
  --walking_;
}

void TaskScheduler::Stop(std::uint64_t taskId) {
  Entry* entry = Find(taskId);
  if (!entry || !entry->handle) return;
  entry->stopped = true;
  // A running task is on the call stack: its frame is destroyed once it yields.
  if (!entry->running) Finish(*entry);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].parent == taskId && entries_[i].handle) Stop(entries_[i].id);
  }
}

void TaskScheduler::StopOwner(const Component& owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].owner == &owner && entries_[i].handle) Stop(entries_[i].id);
  }
  CompactIfIdle();
}

void TaskScheduler::StopAll() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].handle) Stop(entries_[i].id);
  }
  CompactIfIdle();
}

bool TaskScheduler::IsRunning(std::uint64_t taskId) const {
  const Entry* entry = Find(taskId);
  return entry && entry->handle && !entry->stopped;
}

std::size_t TaskScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

void TaskScheduler::CompactIfIdle() {
  if (!runningStack_.empty() || walking_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

TaskScheduler::Entry* TaskScheduler::Find(std::uint64_t taskId) {
  for (Entry& e : entries_) {
    if (e.id == taskId) return &e;
  }
  return nullptr;
}

const TaskScheduler::Entry* TaskScheduler::Find(std::uint64_t taskId) const {
  return const_cast<TaskScheduler*>(this)->Find(taskId);
}

}  // namespace engine
