/*
 * Finds the ground under a point with one downward ray and lifts positions that are too low. The
 * outside views pass their wanted position through KeepAboveGround before aiming the camera.
 */
#include "game/cameras/ground_clearance.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace lintas {
namespace {

constexpr float kProbeAboveMetres = 20.0f;
constexpr float kProbeLengthMetres = 500.0f;

const engine::Transform* RootOf(const engine::Transform& t) {
  const engine::Transform* root = &t;
  while (root->parent()) root = root->parent();
  return root;
}

}  // namespace

float GroundHeightBelow(glm::vec3 point, const engine::Transform* target) {
  // With no target the fallback is minus infinity, which stays so after the clearance is added, so
  // KeepAboveGround leaves the position as it was.
  const float fallback = target ? RootOf(*target)->position().y : -std::numeric_limits<float>::infinity();
  const engine::PhysicsSystem* physics = engine::PhysicsSystem::Current();
  if (!physics) return fallback;
  // With the camera at 3 and the target at 5 the ray starts at 25 and reaches down to -475.
  const float top = std::max(point.y, target ? target->position().y : point.y) + kProbeAboveMetres;
  // Searched for upwards, because the target may be a point on the bus and not the object holding
  // the body.
  const engine::Rigidbody* bus = target ? target->gameObject().GetComponentInParent<engine::Rigidbody>() : nullptr;
  const auto hit = physics->Raycast({point.x, top, point.z}, {0.0f, -1.0f, 0.0f}, kProbeLengthMetres, bus);
  return hit ? hit->point.y : fallback;
}

glm::vec3 KeepAboveGround(glm::vec3 position, const engine::Transform* target, float clearance) {
  position.y = std::max(position.y, GroundHeightBelow(position, target) + clearance);
  return position;
}

}  // namespace lintas
