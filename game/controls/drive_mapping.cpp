#include "game/controls/drive_mapping.h"

#include <algorithm>
#include <cmath>

namespace lintas {
namespace {

constexpr float kThreshold = 0.1f;  // m/s for speed, axis units for the pedals; always strict

// A non-finite axis reads as released, so nothing that is not a number reaches the physics.
float Clamped(float value, float low, float high) { return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f; }

}  // namespace

bool SteersWithWheel(std::string_view mode) { return mode.empty() || mode == "Kiri" || mode == "Kanan"; }

DriveInputs MapDriveControls(const DriveControls& c) {
  DriveInputs out;
  out.steer = SteersWithWheel(c.steeringMode) ? Clamped(c.wheelInput, -1.0f, 1.0f) : Clamped(c.steerAxis, -1.0f, 1.0f);
  out.handbrake = Clamped(c.handbrakeAxis, 0.0f, 1.0f);
  const float v = Clamped(c.throttleAndBrakeAxis, -1.0f, 1.0f);
  const float forward = std::clamp(v, 0.0f, 1.0f);
  const float backward = std::clamp(-v, 0.0f, 1.0f);
  const float s = std::isfinite(c.speedMps) ? c.speedMps : 0.0f;
  if (!c.continuousForwardAndReverse) {
    out.throttle = c.controlHeld ? -backward : forward;
    out.brake = c.controlHeld ? 0.0f : backward;
    return out;
  }
  if (s > kThreshold) {
    out.throttle = forward;
    out.brake = backward;
  } else if (backward > kThreshold) {
    out.throttle = -backward;
  } else if (forward > kThreshold && s < -kThreshold) {
    out.brake = forward;
  } else if (forward > kThreshold) {
    out.throttle = forward;
  }
  return out;
}

}  // namespace lintas
