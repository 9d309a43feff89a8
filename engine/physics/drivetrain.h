#pragma once
// The vehicle's engine, automatic gearbox and pedals, without Bullet: from the driver's inputs
// and the road speed to the forces the wheels put on the road. Kept apart so it can be reasoned
// about (and tested) on its own.

#include <vector>

#include "engine/physics/vehicle_desc.h"

namespace engine {

struct DriverInputs {
  float steer = 0.0f;      // -1..1
  float throttle = 0.0f;   // -1..1
  float brake = 0.0f;      // 0..1
  float handbrake = 0.0f;  // 0..1
};

// Clamps each input to its range; a non-finite one becomes 0 and sets `hadNonFinite`.
DriverInputs SanitiseInputs(float steer, float throttle, float brake, float handbrake, bool& hadNonFinite);

struct DrivetrainState {
  int gear = 0;                  // -1 reverse, 0 neutral, 1.. forward
  float shiftSecondsLeft = 0.0f;
  float engineRpm = 0.0f;
};

struct DriveForces {
  float driveNewtons = 0.0f;      // total at the driven wheels, along the vehicle's forward axis
  float brakeNewtons = 0.0f;      // total of the service brake, shared by all wheels
  float handbrakeNewtons = 0.0f;  // total of the handbrake, shared by the handbrake wheels
};

// Linear between the points, flat beyond the ends.
float TorqueAt(const std::vector<TorquePoint>& curve, float rpm);

// One fixed step. `forwardSpeedMps` is signed along the vehicle's forward axis;
// `wheelRadiusMeters` is the driven wheels' radius.
DriveForces StepDrivetrain(const VehicleDesc& desc, DrivetrainState& state, const DriverInputs& inputs,
                           float forwardSpeedMps, float wheelRadiusMeters, float seconds);

}  // namespace engine
