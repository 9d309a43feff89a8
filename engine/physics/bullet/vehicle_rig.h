#pragma once
// VehicleRig: a VehicleController's Bullet raycast vehicle on its chassis body.
//
// The rig runs the vehicle itself before each world step instead of as a Bullet action (which
// runs after the bodies have moved): so the wheels act on the same state the contacts see, the
// suspension balances gravity within the step and a standing vehicle reports no velocity.
//
// Bullet's raycast vehicle creeps on slopes: its brakes cancel the velocity they find, but
// gravity adds a little each step after them. While the vehicle stands braked (or sideways, on
// its tyres) the rig therefore cancels the pull of the slope, up to what the brakes or tyres
// hold, the way static friction would.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "engine/physics/vehicle_desc.h"

namespace engine {

class VehicleController;

class VehicleRig {
 public:
  // Null, with a log line, when the controller's desc cannot make a vehicle.
  static std::unique_ptr<VehicleRig> Build(VehicleController& controller, btDiscreteDynamicsWorld& world,
                                           btRigidBody& chassis, const glm::vec3& centerOfMass, const glm::vec3& scale);
  ~VehicleRig();

  void BeforeStep(float seconds, bool kinematic);
  void AfterStep();

 private:
  class Raycaster final : public btVehicleRaycaster {
   public:
    Raycaster(btDiscreteDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

   private:
    btDiscreteDynamicsWorld& world_;
    const btCollisionObject& chassis_;
  };

  VehicleRig(VehicleController& controller, btDiscreteDynamicsWorld& world, btRigidBody& chassis);
  void ApplyWheelForces(float driveNewtons, float brakeNewtons, float handbrakeNewtons, float seconds);
  void HoldOnSlope(float forwardSpeedMps, float driveNewtons);

  VehicleController& controller_;
  const VehicleDesc desc_;  // as built; later edits wait for a rebuild
  btDiscreteDynamicsWorld& world_;
  btRigidBody& chassis_;
  Raycaster raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float drivenRadiusMeters_ = 0.5f;
  int drivenWheels_ = 0;
  int handbrakeWheels_ = 0;
  std::vector<float> holdNewtons_;  // per wheel, what its brakes hold at a standstill this step
};

}  // namespace engine
