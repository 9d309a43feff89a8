/*
 * Moves an object along its points by a distance budget per frame, speed times delta time.
 * StartMoving opens the walk, Update checks the speed and Advance spends the budget, possibly
 * passing several points in one frame. After the last point done_ stays set, which blocks another
 * start.
 */
#include "engine/physics/waypoint_mover.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

glm::vec3 Waypoint::WorldPosition() const {
  if (const Transform* t = target.get()) return t->position();
  return position;
}

void Waypoint::Describe(RecordBuilder<Waypoint>& r) {
  r.Field("position", &Waypoint::position).Field("target", &Waypoint::target);
}

void WaypointMover::OnEnable() {
  if (startWhenEnabled) StartMoving();
}

void WaypointMover::StartMoving() {
  if (moving_ || done_) return;
  moving_ = true;
  next_ = 0;
}

void WaypointMover::Update() {
  if (!moving_) return;
  if (!std::isfinite(speedMps) || speedMps < 0.0f) {
    LogWarning("WaypointMover on '" + gameObject().name + "': speedMps must be a positive number, got " +
               std::to_string(speedMps) + "; it stands still");
    // Storing 0 makes the next frame pass the check, so a bad value is logged once and not every
    // frame.
    speedMps = 0.0f;
  }
  Advance(speedMps * Time::deltaTime());
}

// With 5 m to spend and the next point 3 m away, the object reaches it and goes 2 m towards the
// one after. An empty list finishes the walk at once, where the object stands.
void WaypointMover::Advance(float metres) {
  Transform& t = transform();
  glm::vec3 at = t.position();
  while (next_ < points.size()) {
    const glm::vec3 goal = points[next_].WorldPosition();
    const glm::vec3 toGoal = goal - at;
    const float distance = glm::length(toGoal);
    // A point straight above or below gives no heading, so the old rotation stays.
    if (std::abs(toGoal.x) + std::abs(toGoal.z) > 1e-6f) {
      t.SetRotation(QuatFromEuler({0.0f, glm::degrees(std::atan2(toGoal.x, toGoal.z)), 0.0f}));
    }
    // A point at distance 0 counts as reached for any step of 0 or more, which keeps zero out of
    // the division.
    if (distance > metres) {
      t.SetPosition(at + toGoal * (metres / distance));
      return;
    }
    // Reached it with some of the step left: carry on towards the next point.
    at = goal;
    metres -= distance;
    ++next_;
  }
  t.SetPosition(at);
  moving_ = false;
  done_ = true;
}

void WaypointMover::Describe(ClassBuilder<WaypointMover>& c) {
  c.Field("points", &WaypointMover::points)
      .Field("speedMps", &WaypointMover::speedMps)
      .Field("startWhenEnabled", &WaypointMover::startWhenEnabled)
      .Property("isMoving", &WaypointMover::isMoving)
      .Property("isDone", &WaypointMover::isDone)
      .Op("StartMoving", &WaypointMover::StartMoving);
}

}  // namespace engine
