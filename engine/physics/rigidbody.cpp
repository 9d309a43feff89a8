/*
 * Takes velocity requests for a body and ties its lifetime in the physics scene to being enabled.
 * The setters only store the value and raise a flag; nothing here touches Bullet, and the scene,
 * as a friend class, has access to both.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/physics_scene.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::SetVelocity(const glm::vec3& metresPerSecond) {
  if (!Finite(metresPerSecond)) {
    LogWarning("Rigidbody on '" + gameObject().name + "': a velocity that is not finite is ignored");
    return;
  }
  velocity_ = metresPerSecond;
  // velocity_ also holds what velocity() reports, so the flag is what marks this value as a
  // request. A refused value returns earlier and leaves both untouched.
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (!Finite(radiansPerSecond)) {
    LogWarning("Rigidbody on '" + gameObject().name + "': an angular velocity that is not finite is ignored");
    return;
  }
  angularVelocity_ = radiansPerSecond;
  angularVelocitySet_ = true;
}

void Rigidbody::OnEnable() {
  if (PhysicsScene* scene = ActivePhysicsScene(true)) scene->Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsScene* scene = ActivePhysicsScene(false)) scene->Remove(*this);
}

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
  // The velocities go through their setters, so a reflected edit gets the same finite check and
  // raises the flag; a plain field would skip both.
  c.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("centerOfMass", &Rigidbody::centerOfMass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
}

}  // namespace engine
