#pragma once
// PhysicsSystem: the physics world (Bullet), stepped in the engine's fixed step.
//
//   engine.AddSystem<PhysicsSystem>();
//
// Each fixed step (never at time scale 0), after every FixedUpdate:
//   StepPhysics     picks up new, changed and removed colliders and bodies; moves kinematic
//                   bodies and static colliders to their transforms and teleports dynamic bodies
//                   whose transform was moved from outside; applies vehicle inputs; steps Bullet
//                   by exactly the fixed step; writes dynamic bodies' poses to their transforms.
//   DeliverContacts OnTriggerExit for colliders that were disabled, deactivated or destroyed
//                   while touching a trigger, then the step's OnTriggerEnter/Stay/Exit.
//
// Components find the system through Current(); without one they keep their fields and do
// nothing (logged once). One at a time, like the engine.

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"

namespace engine {

class Collider;
class PhysicsScene;
class Rigidbody;

// For the physics components themselves: the running system's Bullet scene, or nullptr (logged
// once when warnIfMissing). Game code has no use for it.
PhysicsScene* ActivePhysicsScene(bool warnIfMissing);

struct PhysicsDesc {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(PhysicsDesc desc = {});
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  static PhysicsSystem* Current();

  void StepPhysics(float fixedSeconds) override;
  void DeliverContacts() override;

  // The nearest solid collider along the ray (triggers are passed through), as of the last step.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const Rigidbody* ignore = nullptr) const;

 private:
  friend PhysicsScene* ActivePhysicsScene(bool warnIfMissing);
  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace engine
