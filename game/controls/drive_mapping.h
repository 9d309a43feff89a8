#pragma once
// How the player's controls become the bus's four inputs, as a pure function so that every
// row of the table can be checked without a vehicle.

#include <string_view>

namespace lintas {

struct DriveControls {
  std::string_view steeringMode;  // "Setir" as stored
  float wheelInput = 0.0f;        // the wheel's GetInput(), used in the wheel modes
  float steerAxis = 0.0f;
  float throttleAndBrakeAxis = 0.0f;
  float handbrakeAxis = 0.0f;
  float speedMps = 0.0f;  // signed, positive forward
  bool continuousForwardAndReverse = true;
  bool controlHeld = false;  // left or right Control, for the separate-pedal layout
};

struct DriveInputs {
  float steer = 0.0f;
  float throttle = 0.0f;
  float brake = 0.0f;
  float handbrake = 0.0f;
};

// The empty mode, "Kiri" and "Kanan" steer with the wheel; everything else with the axis.
bool SteersWithWheel(std::string_view steeringMode);

DriveInputs MapDriveControls(const DriveControls& controls);

}  // namespace lintas
