#pragma once
// Rigidbody: makes its object (and the solid colliders on it and its children, as one compound
// shape) a body of the physics world.
//
// Dynamic bodies move under gravity and contacts; after each physics step their object's
// transform is written with the body's pose. Kinematic bodies follow their transform (whoever
// moves it) and push dynamic bodies out of the way. Switching isKinematic on holds the body still
// where it is; switching it off again lets it go with zero velocity.
//
// Moving the transform of a dynamic body from outside (a script, the console's `place`/`move`)
// teleports the body there at the next step, keeping its velocity: the physics system notices
// any transform it did not write itself.
//
// Fields may be set any time; the physics system picks changes up at its next step.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class Rigidbody final : public Component {
 public:
  float mass = 1.0f;           // kg; a non-positive or non-finite mass is refused with a log line
  float drag = 0.0f;           // 1/s: with no other force the speed decays as exp(-drag * t)
  float angularDrag = 0.05f;   // 1/s, the same for the spin
  glm::vec3 centerOfMass{0.0f};  // in the object's space, metres
  bool isKinematic = false;

  // World space, m/s, as of the last physics step. A value set is applied at the next step
  // (refused with a log line on a kinematic body, which moves only with its transform).
  glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(const glm::vec3& metresPerSecond);
  glm::vec3 angularVelocity() const { return angularVelocity_; }  // radians per second, world space
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<Rigidbody>& c);

 private:
  friend class PhysicsScene;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
};

}  // namespace engine
