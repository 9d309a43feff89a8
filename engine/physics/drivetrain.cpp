#include "engine/physics/drivetrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Below this speed the gearbox may swap between forward and reverse; above it, a pedal against
// the direction of travel brakes instead.
constexpr float kDirectionChangeMps = 0.5f;
// The limiter cuts the drive over the last part of the speed range, so the top speed settles
// just under the limit instead of hunting around it.
constexpr float kLimiterBandMps = 0.4f;

float Clamp(float value, float low, float high, bool& hadNonFinite) {
  if (!std::isfinite(value)) {
    hadNonFinite = true;
    return 0.0f;
  }
  return std::clamp(value, low, high);
}

float Ratio(const VehicleDesc& desc, int gear) {
  if (gear > 0) return desc.gearRatios[gear - 1];
  if (gear < 0) return desc.reverseRatio;
  return 0.0f;
}

void ShiftAutomatically(const VehicleDesc& desc, DrivetrainState& state, float wheelRpm) {
  if (state.gear <= 0 || state.shiftSecondsLeft > 0.0f) return;
  const float rpm = wheelRpm * Ratio(desc, state.gear) * desc.finalDriveRatio;
  const int top = static_cast<int>(desc.gearRatios.size());
  if (rpm > desc.upshiftRpm && state.gear < top) {
    ++state.gear;
    state.shiftSecondsLeft = desc.shiftSeconds;
  } else if (rpm < desc.downshiftRpm && state.gear > 1) {
    --state.gear;
    state.shiftSecondsLeft = desc.shiftSeconds;
  }
}

}  // namespace

DriverInputs SanitiseInputs(float steer, float throttle, float brake, float handbrake, bool& hadNonFinite) {
  return {Clamp(steer, -1.0f, 1.0f, hadNonFinite), Clamp(throttle, -1.0f, 1.0f, hadNonFinite),
          Clamp(brake, 0.0f, 1.0f, hadNonFinite), Clamp(handbrake, 0.0f, 1.0f, hadNonFinite)};
}

float TorqueAt(const std::vector<TorquePoint>& curve, float rpm) {
  if (curve.empty()) return 0.0f;
  if (rpm <= curve.front().rpm) return curve.front().newtonMetres;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const TorquePoint& a = curve[i - 1];
    const TorquePoint& b = curve[i];
    if (rpm <= b.rpm) {
      const float span = b.rpm - a.rpm;
      const float t = span > 0.0f ? (rpm - a.rpm) / span : 1.0f;
      return a.newtonMetres + t * (b.newtonMetres - a.newtonMetres);
    }
  }
  return curve.back().newtonMetres;
}

DriveForces StepDrivetrain(const VehicleDesc& desc, DrivetrainState& state, const DriverInputs& inputs,
                           float forwardSpeedMps, float wheelRadiusMeters, float seconds) {
  float throttle = inputs.throttle;
  float brake = inputs.brake;
  // A pedal against the direction of travel brakes until the vehicle has nearly stopped.
  if ((throttle > 0.0f && forwardSpeedMps < -kDirectionChangeMps) ||
      (throttle < 0.0f && forwardSpeedMps > kDirectionChangeMps)) {
    brake = std::max(brake, std::abs(throttle));
    throttle = 0.0f;
  }
  if (throttle > 0.0f && state.gear <= 0) state.gear = 1;
  if (throttle < 0.0f) state.gear = -1;
  if (desc.gearRatios.empty() && state.gear > 0) state.gear = 0;

  const float wheelRpm = std::abs(forwardSpeedMps) / std::max(wheelRadiusMeters, 0.05f) * 60.0f /
                         (2.0f * std::numbers::pi_v<float>);
  ShiftAutomatically(desc, state, wheelRpm);
  state.shiftSecondsLeft = std::max(0.0f, state.shiftSecondsLeft - seconds);

  const float ratio = Ratio(desc, state.gear) * desc.finalDriveRatio;
  const float pedal = std::abs(throttle);
  // The torque converter lets the engine run up towards launchRpm while the wheels are slow.
  const float converterRpm = desc.idleRpm + pedal * std::max(0.0f, desc.launchRpm - desc.idleRpm);
  state.engineRpm = state.gear == 0 ? desc.idleRpm : std::max(wheelRpm * ratio, converterRpm);

  DriveForces forces;
  forces.brakeNewtons = brake * desc.brakeForceNewtons;
  forces.handbrakeNewtons = inputs.handbrake * desc.handbrakeForceNewtons;
  if (state.gear == 0 || pedal == 0.0f || state.shiftSecondsLeft > 0.0f || state.engineRpm > desc.maxRpm) return forces;

  const float limitMps = (state.gear > 0 ? desc.topSpeedKmh : desc.reverseTopSpeedKmh) / 3.6f;
  const float limiter = std::clamp((limitMps - std::abs(forwardSpeedMps)) / kLimiterBandMps, 0.0f, 1.0f);
  const float wheelTorque = TorqueAt(desc.torqueCurve, state.engineRpm) * pedal * ratio * desc.drivetrainEfficiency;
  const float direction = state.gear > 0 ? 1.0f : -1.0f;
  forces.driveNewtons = direction * wheelTorque / std::max(wheelRadiusMeters, 0.05f) * limiter;
  return forces;
}

}  // namespace engine
