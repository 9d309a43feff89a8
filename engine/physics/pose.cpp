/*
 * Composes local transforms up the parent chain into a single pose, either all the way to the root
 * or up to a chosen ancestor, and checks that a pose is usable.
 */
#include "engine/physics/pose.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool Pose::IsFinite() const {
  // The dot product is the squared length, so a rotation shorter than about 1e-6 counts as zero.
  return Finite(position) && Finite(scale) && std::isfinite(rotation.w) && Finite(glm::vec3(rotation.x, rotation.y, rotation.z)) &&
         glm::dot(rotation, rotation) > 1e-12f;
}

Pose WorldPose(const Transform& transform) {
  Pose pose{transform.localPosition, transform.localRotation, transform.localScale};
  for (const GameObject* at = transform.gameObject().parent(); at; at = at->parent()) {
    const Transform& parent = at->transform();
    // Scale, then rotate, then move: a child at x = 3 under an unrotated parent at x = 10 with
    // scale 2 lands at 16.
    pose.position = parent.localPosition + parent.localRotation * (parent.localScale * pose.position);
    pose.rotation = parent.localRotation * pose.rotation;
    pose.scale = parent.localScale * pose.scale;
  }
  return pose;
}

RigidPose PoseInAncestor(const Transform& transform, const GameObject& frame, const glm::vec3& point) {
  RigidPose pose{point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  // Stops before applying the frame's own fields; if the object is the frame itself, the point
  // comes back unchanged with no rotation.
  for (const GameObject* at = &transform.gameObject(); at && at != &frame; at = at->parent()) {
    const Transform& t = at->transform();
    pose.position = t.localPosition + t.localRotation * (t.localScale * pose.position);
    pose.rotation = t.localRotation * pose.rotation;
  }
  return pose;
}


}  // namespace engine
