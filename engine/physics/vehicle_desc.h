#pragma once
// VehicleDesc, WheelDesc: how a VehicleController's vehicle is built. The defaults describe a 12 m
// coach of about 13.5 t (mass and centre of mass are its Rigidbody's): rear-wheel drive, a diesel
// torque curve, a five-speed automatic gearbox, a 100 km/h limiter. Lighter vehicles override
// what differs; the suspension figures are per kilogram of chassis mass, so they carry over.
//
// Object space as everywhere: +X right, +Y up, +Z forward, metres.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace engine {

class GameObject;

struct WheelDesc {
  glm::vec3 position{0.0f};  // top of the suspension (where the ray starts), object space
  float radiusMeters = 0.5f;
  bool steered = false;
  bool driven = false;
  bool handbrake = false;
  // An object placed and spun at the wheel after each step (the wheel's model); optional.
  Ref<GameObject> visual;
};

struct TorquePoint {
  float rpm = 0.0f;
  float newtonMetres = 0.0f;
};

// The coach's wheels: wheelbase 6.2 m, track 2.06 m, with the object's origin on the ground
// under the middle of the coach when it stands on its springs.
std::vector<WheelDesc> CoachWheels();

struct VehicleDesc {
  std::vector<WheelDesc> wheels = CoachWheels();

  // Steering: both steered wheels turn by the same angle.
  float maxSteerDegrees = 42.0f;
  float steerDegreesPerSecond = 80.0f;

  // Suspension. Stiffness and damping are per kilogram of chassis mass (Bullet's convention):
  // a wheel pushes with stiffness * compression * mass, so four wheels settle by g / (4 * 20).
  float suspensionRestMeters = 0.35f;
  float suspensionTravelMeters = 0.25f;
  float suspensionStiffness = 20.0f;     // 1/s^2
  float dampingCompression = 3.0f;       // 1/s
  float dampingRelaxation = 3.5f;        // 1/s
  float maxSuspensionForceNewtons = 200000.0f;  // per wheel; a standing 13.5 t coach needs 33 kN
  float tyreGrip = 0.9f;                 // friction coefficient between tyre and road
  // How much of the tyres' side force tips the body (1 as physics says, 0 none).
  float rollInfluence = 0.2f;

  // Engine and automatic gearbox.
  std::vector<TorquePoint> torqueCurve = {
      {600.0f, 700.0f}, {1000.0f, 1050.0f}, {1300.0f, 1100.0f}, {1800.0f, 1000.0f}, {2300.0f, 700.0f}};
  float idleRpm = 600.0f;
  float maxRpm = 2300.0f;       // no torque above
  float launchRpm = 1200.0f;    // the converter lets the engine run up to this while the coach is slow
  std::vector<float> gearRatios = {3.4f, 2.0f, 1.4f, 1.0f, 0.78f};
  float reverseRatio = 3.4f;
  float finalDriveRatio = 4.1f;
  float upshiftRpm = 2000.0f;
  float downshiftRpm = 1100.0f;
  float shiftSeconds = 0.3f;    // no drive while a shift is under way
  float drivetrainEfficiency = 0.9f;
  float topSpeedKmh = 100.0f;
  float reverseTopSpeedKmh = 15.0f;

  // Brakes, as force at the tyres at full pedal, shared by the wheels that carry them.
  float brakeForceNewtons = 85000.0f;      // all wheels
  float handbrakeForceNewtons = 60000.0f;  // the handbrake wheels

  // Resistance to motion.
  float rollingResistance = 0.008f;     // of the weight
  float dragAreaSquareMeters = 5.0f;    // drag coefficient times frontal area
};

}  // namespace engine
