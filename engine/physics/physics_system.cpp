/*
 * Owns the Bullet scene and lets components reach it through a file-level pointer to the running
 * system. Construction builds the scene, publishes the pointer and then takes in components that
 * are already running; components enabled later add themselves through ActivePhysicsScene.
 * Stepping, contact delivery and raycasts go straight to the scene.
 */
#include "engine/physics/physics_system.h"

#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"

namespace engine {
namespace {

// Not owning: the constructor sets it and the destructor clears it.
PhysicsSystem* gCurrent = nullptr;

// Components that were already running when the system was added join it now.
void AddRunningComponents(PhysicsScene& scene) {
  World* world = World::Current();
  if (!world) return;
  for (GameObject* object : world->ObjectsInHierarchyOrder()) {
    for (const auto& component : object->components()) {
      if (!component || !component->isActiveAndEnabled()) continue;
      if (auto* collider = dynamic_cast<Collider*>(component.get())) scene.Add(*collider);
      else if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get())) scene.Add(*rigidbody);
      else if (auto* vehicle = dynamic_cast<VehicleController*>(component.get())) scene.Add(*vehicle);
    }
  }
}

}  // namespace

PhysicsScene* ActivePhysicsScene(bool warnIfMissing) {
  if (gCurrent) return gCurrent->scene_.get();
  // Static, so the warning comes once per process, even if systems are created and destroyed in
  // between.
  static bool warned = false;
  if (warnIfMissing && !warned) {
    LogWarning("physics components are enabled but the engine has no PhysicsSystem; add one with "
               "engine.AddSystem<engine::PhysicsSystem>() for them to take part");
    warned = true;
  }
  return nullptr;
}

PhysicsSystem::PhysicsSystem(PhysicsDesc desc) : scene_(std::make_unique<PhysicsScene>(desc)) {
  assert(!gCurrent && "one physics system at a time");
  // scene_ was built in the initialiser list, so ActivePhysicsScene has a complete scene to hand
  // out from here on.
  gCurrent = this;
  AddRunningComponents(*scene_);
}

PhysicsSystem::~PhysicsSystem() {
  // Components that go after this see no system and leave nothing behind.
  gCurrent = nullptr;
  // Freed only after the pointer is cleared, so a lookup made during the scene's destruction gets
  // nullptr, not a half-destroyed scene.
  scene_.reset();
}

PhysicsSystem* PhysicsSystem::Current() { return gCurrent; }

void PhysicsSystem::StepPhysics(float fixedSeconds) { scene_->Step(fixedSeconds); }

void PhysicsSystem::DeliverContacts() { scene_->DeliverContacts(); }

std::optional<RaycastHit> PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const Rigidbody* ignore) const {
  return scene_->Raycast(origin, direction, maxDistance, ignore);
}

}  // namespace engine
