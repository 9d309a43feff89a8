/*
 * Connects a vehicle component to the physics scene and to the Rigidbody on its own object.
 * Enabling adds the controller to the scene and disabling removes it; the scene's classes are
 * friends and share its private drive state. The body is looked up afresh on each use, so the
 * methods here cope with an object that has none. Reset works in order: heading, ground height,
 * pose, velocities, then drive state.
 */
#include "engine/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Reset looks for the ground from this far above the vehicle's origin, and this far down.
constexpr float kGroundProbeAboveMeters = 3.0f;
constexpr float kGroundProbeMeters = 50.0f;

}  // namespace

Rigidbody* VehicleController::rigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

bool VehicleController::isKinematic() const {
  const Rigidbody* body = rigidbody();
  return body && body->isKinematic;
}

// Without a Rigidbody this does nothing, and isKinematic() goes on returning false.
void VehicleController::SetKinematic(bool kinematic) {
  if (Rigidbody* body = rigidbody()) body->isKinematic = kinematic;
}

void VehicleController::Reset() {
  Transform& t = transform();
  // Only the heading survives, taken from the forward axis on the ground plane: forward (1, 0, 0)
  // gives atan2(1, 0), a yaw of 90 degrees. A vehicle pointing straight up or down has no heading
  // there, so it gets 0.
  const glm::vec3 forward = t.forward();
  const float yawDegrees = std::abs(forward.x) + std::abs(forward.z) > 1e-6f
                               ? glm::degrees(std::atan2(forward.x, forward.z))
                               : 0.0f;
  glm::vec3 position = t.position();
  if (PhysicsSystem* physics = PhysicsSystem::Current()) {
    // Starting above the origin finds the road even when the vehicle has sunk a little into it.
    // The 50 m are measured from that start, so the ray ends 47 m below the origin. With no hit
    // the height stays as it was.
    const auto ground = physics->Raycast(position + glm::vec3(0.0f, kGroundProbeAboveMeters, 0.0f),
                                         glm::vec3(0.0f, -1.0f, 0.0f), kGroundProbeMeters, rigidbody());
    if (ground) {
      // The origin's height above the road when the lowest wheel just touches it, springs unloaded.
      float standMeters = 0.0f;
      for (const WheelDesc& wheel : desc.wheels) {
        // A default coach wheel gives 0.35 + 0.5 - 0.75 = 0.10 m. Starting the maximum at 0 keeps
        // the origin from being placed below the ground point.
        standMeters = std::max(standMeters, desc.suspensionRestMeters + wheel.radiusMeters - wheel.position.y);
      }
      position.y = ground->point.y + standMeters;
    }
  }
  t.SetPositionAndRotation(position, QuatFromEuler({0.0f, yawDegrees, 0.0f}));
  if (Rigidbody* body = rigidbody(); body && !body->isKinematic) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  // The inputs are not cleared, so a throttle still held acts again at the next step.
  speedMps_ = 0.0f;
  gear_ = 0;
  steerDegrees_ = 0.0f;
  shiftSecondsLeft_ = 0.0f;
  engineRpm_ = desc.idleRpm;
}

void VehicleController::OnEnable() {
  if (PhysicsScene* scene = ActivePhysicsScene(true)) scene->Add(*this);
}

void VehicleController::OnDisable() {
  if (PhysicsScene* scene = ActivePhysicsScene(false)) scene->Remove(*this);
}

void VehicleController::Describe(ClassBuilder<VehicleController>& c) {
  c.Field("steerInput", &VehicleController::steerInput)
      .Field("throttleInput", &VehicleController::throttleInput)
      .Field("brakeInput", &VehicleController::brakeInput)
      .Field("handbrakeInput", &VehicleController::handbrakeInput)
      .Property("speed", &VehicleController::speed)
      .Property("engineRpm", &VehicleController::engineRpm)
      .Property("gear", &VehicleController::gear)
      .Property("isKinematic", &VehicleController::isKinematic, &VehicleController::SetKinematic)
      .Op("Reset", &VehicleController::Reset);
}

}  // namespace engine
