#pragma once
// Runs the frame-resumed tasks of one world. See task.h for what a task may await.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"

namespace engine {

class Component;

class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  static TaskScheduler* Current();

  // Runs the task at once up to its first wait.
  TaskHandle Start(Component& owner, Task::Handle handle, std::uint64_t parentTask = 0);
  void Stop(std::uint64_t taskId);
  void StopOwner(const Component& owner);
  bool IsRunning(std::uint64_t taskId) const;
  std::size_t count() const;

  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();
  void StopAll();

  // Used by `co_await OtherTask()`: the child joins the task that is running now.
  std::uint64_t StartChild(Task::Handle child);

 private:
  struct Entry {
    std::uint64_t id = 0;
    Task::Handle handle;
    const Component* owner = nullptr;
    std::uint64_t parent = 0;
    bool running = false;
    bool stopped = false;
  };
  void Resume(std::size_t index);
  void ResumeParent(std::uint64_t parentId, std::uint64_t childId);
  bool IsReady(const Entry& entry) const;
  void Finish(Entry& entry);
  void CompactIfIdle();
  Entry* Find(std::uint64_t taskId);
  const Entry* Find(std::uint64_t taskId) const;

  std::vector<Entry> entries_;
  std::vector<std::uint64_t> runningStack_;
  int walking_ = 0;  // passes over entries_ and frame teardowns under way: no compaction
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
