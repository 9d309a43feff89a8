#pragma once
// Pose: where an object is in the world, as the physics layer reads and compares it.
//
// The physics system notices edits to a transform by comparing the pose it reads now with the
// pose it read (or wrote and read back) at the last step, so WorldPose must give bit-identical
// results for an untouched hierarchy: it is a pure function of the local fields up the chain.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine {

class GameObject;

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  // lossy: the product of the local scales, ignoring rotation

  bool operator==(const Pose&) const = default;
  // Finite, with a rotation that is not zero: safe to hand to Bullet.
  bool IsFinite() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const { return position + rotation * (scale * local); }
};

Pose WorldPose(const Transform& transform);

// Position and rotation only, as Bullet places things (scale is already in the positions).
struct RigidPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const RigidPose&) const = default;
};

// `point` of `transform`'s object in the space of its ancestor `frame` (before the ancestor's
// own position, rotation and scale), from the local fields between them only: exact and
// unchanged while those are, however the ancestor moves.
RigidPose PoseInAncestor(const Transform& transform, const GameObject& frame, const glm::vec3& point);

}  // namespace engine
