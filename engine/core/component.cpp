/*
 * Passes a component's enable and task requests on to its owner's world, which acts on them.
 * Without an owner, SetEnabled only sets the flag and no task can start.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not make the world refresh the component.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->world().RefreshComponent(*this);
}

TaskHandle Component::StartTask(Task task) {
  if (!task.valid()) return {};
  if (!owner_ || !owner_->live_ || destroyed_) {
    LogWarning("cannot start a task on " + classInfo_->name() + " of '" + (owner_ ? owner_->name : "?") +
               "': its object is inactive; activate it first");
    return {};
  }
  return owner_->world().tasks().Start(*this, task.Release());
}

void Component::StopTask(TaskHandle handle) {
  if (handle && owner_) owner_->world().tasks().Stop(handle.id);
}

void Component::StopAllTasks() {
  if (owner_) owner_->world().tasks().StopOwner(*this);
}

}  // namespace engine
