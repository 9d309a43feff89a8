#pragma once
// WaypointMover: walks its object along a path of points at a steady speed, facing the way it
// goes, and stops at the last point. Used for walking passengers: the mover is disabled in the
// scene, and the first time it is enabled it sets off (with startWhenEnabled); enabling it again
// later changes nothing, and disabling it pauses the walk.
//
// The walk starts from wherever the object stands and heads for points[0], then points[1], ...
// A point with a target follows that transform's current position; otherwise it is the fixed
// world position. Moves in Update by game time, so it stands still at time scale 0.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace engine {

struct Waypoint {
  glm::vec3 position{0.0f};  // world space, used when target is empty
  Ref<Transform> target;

  glm::vec3 WorldPosition() const;
  static void Describe(RecordBuilder<Waypoint>& r);
};

class WaypointMover final : public Component {
 public:
  std::vector<Waypoint> points;
  float speedMps = 1.4f;
  bool startWhenEnabled = true;

  // Sets off (once); a mover already walking or done is left alone.
  void StartMoving();
  bool isMoving() const { return moving_; }
  bool isDone() const { return done_; }

  void OnEnable() override;
  void Update() override;

  static void Describe(ClassBuilder<WaypointMover>& c);

 private:
  void Advance(float metres);

  bool moving_ = false;
  bool done_ = false;
  std::size_t next_ = 0;
};

}  // namespace engine
