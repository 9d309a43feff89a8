#pragma once
// VehicleController: a wheeled vehicle on the Rigidbody of its own object (Bullet's raycast
// vehicle: each wheel is a ray with a spring, the body is the Rigidbody's compound shape).
//
// Inputs, written any time (typically in FixedUpdate) and read at the next physics step:
//   steerInput      -1..1, positive steers right
//   throttleInput   -1..1, negative drives backwards (engaging reverse once nearly stopped;
//                   against the direction of travel it brakes instead)
//   brakeInput      0..1, all wheels
//   handbrakeInput  0..1, the handbrake wheels
// Out-of-range values are clamped; non-finite ones count as 0, with one log line.
//
// Outputs after each step: speed() (signed m/s along the vehicle's forward axis), engineRpm(),
// gear() (-1 reverse, 0 neutral, 1.. forward gears).
//
// Holding the vehicle still is its Rigidbody's isKinematic; Reset() sets it upright on the
// ground where it stands, at rest. desc is read when the vehicle is built, at the first physics
// step after the controller is enabled; change it while the controller is disabled.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/physics/vehicle_desc.h"

namespace engine {

class Rigidbody;

struct WheelState {
  glm::vec3 position{0.0f};  // wheel centre, world space
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool grounded = false;
};

class VehicleController final : public Component {
 public:
  VehicleDesc desc;
  float steerInput = 0.0f;
  float throttleInput = 0.0f;
  float brakeInput = 0.0f;
  float handbrakeInput = 0.0f;

  float speed() const { return speedMps_; }
  float engineRpm() const { return engineRpm_; }
  int gear() const { return gear_; }
  const std::vector<WheelState>& wheels() const { return wheels_; }
  Rigidbody* rigidbody() const;
  // Its Rigidbody's isKinematic (false without one).
  bool isKinematic() const;
  void SetKinematic(bool kinematic);

  // Upright (keeping its heading), wheels on the ground below where it stands, zero velocity,
  // gearbox in neutral.
  void Reset();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<VehicleController>& c);

 private:
  friend class PhysicsScene;
  friend class VehicleRig;
  float speedMps_ = 0.0f;
  float engineRpm_ = 0.0f;
  int gear_ = 0;
  float steerDegrees_ = 0.0f;   // the wheels' angle, following steerInput at the steering rate
  float shiftSecondsLeft_ = 0.0f;
  std::vector<WheelState> wheels_;
  bool warnedBadInput_ = false;
  bool warnedNoBody_ = false;
};

}  // namespace engine
