/*
 * Drives a Bullet raycast vehicle from a VehicleController's inputs and reports the result back to
 * it. Build checks the description and creates the wheels. Before each physics step BeforeStep
 * turns inputs into steering, drive, brake and drag, then lets Bullet update suspension and tyre
 * friction; after the step AfterStep copies speed and wheel poses to the controller. Gear, shift
 * timer, engine speed and steering angle live on the controller, while the hold force of each
 * wheel is kept here for HoldOnSlope.
 */
#include "engine/physics/bullet/vehicle_rig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/solid_ray.h"
#include "engine/physics/drivetrain.h"
#include "engine/physics/vehicle_controller.h"

namespace engine {
namespace {

constexpr float kAirDensity = 1.2f;  // kg/m^3
// Below this speed a braked vehicle counts as standing and its brakes hold it like static friction.
constexpr float kStandstillMps = 0.3f;

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool NonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

// Returns the first problem found, or an empty string. Later code divides by the wheel count and
// indexes the wheels without checking again, so Build must not go on after a failure.
std::string Check(const VehicleDesc& d) {
  if (d.wheels.empty()) return "it has no wheels";
  for (const WheelDesc& w : d.wheels) {
    if (!Positive(w.radiusMeters)) return "a wheel radius is not positive";
    if (!std::isfinite(w.position.x) || !std::isfinite(w.position.y) || !std::isfinite(w.position.z)) {
      return "a wheel position is not finite";
    }
  }
  if (!Positive(d.suspensionRestMeters) || !Positive(d.suspensionTravelMeters) || !Positive(d.suspensionStiffness) ||
      !NonNegative(d.dampingCompression) || !NonNegative(d.dampingRelaxation) || !Positive(d.maxSuspensionForceNewtons)) {
    return "the suspension needs positive rest length, travel, stiffness and force cap, and no negative damping";
  }
  if (!Positive(d.tyreGrip) || !NonNegative(d.rollInfluence)) return "tyre grip must be positive and roll influence not negative";
  if (d.torqueCurve.empty() || !Positive(d.maxRpm) || !NonNegative(d.idleRpm) || !Positive(d.finalDriveRatio) ||
      !Positive(d.reverseRatio)) {
    return "the engine needs a torque curve, a positive top rpm and positive drive ratios";
  }
  for (float ratio : d.gearRatios) {
    if (!Positive(ratio)) return "a gear ratio is not positive";
  }
  if (!NonNegative(d.brakeForceNewtons) || !NonNegative(d.handbrakeForceNewtons) || !NonNegative(d.rollingResistance) ||
      !NonNegative(d.dragAreaSquareMeters) || !NonNegative(d.steerDegreesPerSecond) || !std::isfinite(d.maxSteerDegrees)) {
    return "brakes, resistances and steering must be finite and not negative";
  }
  return {};
}

}  // namespace

// Bullet calls this for each wheel during updateVehicle. Null means the wheel is in the air. The
// callback skips triggers and the chassis, which the ray would otherwise hit from inside its own
// body.
void* VehicleRig::Raycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  SolidRayCallback callback(from, to, &chassis_);
  world_.rayTest(from, to, callback);
  if (!callback.hasHit()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  // Static objects count as ground too, so the hit is returned as a collision object without
  // narrowing it to a rigid body.
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

VehicleRig::VehicleRig(VehicleController& controller, btDiscreteDynamicsWorld& world, btRigidBody& chassis)
    : controller_(controller), desc_(controller.desc), world_(world), chassis_(chassis), raycaster_(world, chassis) {}

VehicleRig::~VehicleRig() = default;

std::unique_ptr<VehicleRig> VehicleRig::Build(VehicleController& controller, btDiscreteDynamicsWorld& world,
                                              btRigidBody& chassis, const glm::vec3& centerOfMass, const glm::vec3& scale) {
  const std::string problem = Check(controller.desc);
  if (!problem.empty()) {
    LogError("VehicleController on '" + controller.gameObject().name + "': " + problem + "; the vehicle does nothing");
    return nullptr;
  }
  std::unique_ptr<VehicleRig> rig(new VehicleRig(controller, world, chassis));
  const VehicleDesc& d = rig->desc_;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = d.suspensionStiffness;
  tuning.m_suspensionCompression = d.dampingCompression;
  tuning.m_suspensionDamping = d.dampingRelaxation;
  // Bullet takes the travel in centimetres: 0.2 m becomes 20.
  tuning.m_maxSuspensionTravelCm = d.suspensionTravelMeters * 100.0f;
  tuning.m_frictionSlip = d.tyreGrip;
  tuning.m_maxSuspensionForce = d.maxSuspensionForceNewtons;
  rig->vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, &rig->raycaster_);
  // Right is X, up is Y and forward is Z. The basis columns read elsewhere in this class, 0 for
  // right and 2 for forward, rely on the same choice.
  rig->vehicle_->setCoordinateSystem(0, 1, 2);

  float drivenRadius = 0.0f;
  for (const WheelDesc& wheel : d.wheels) {
    // Bullet hangs the wheels from the centre of mass; down the -Y axis, the axle along -X so
    // that the rolling direction (up x axle) is +Z.
    btWheelInfo& info = rig->vehicle_->addWheel(bullet::ToBt(scale * (wheel.position - centerOfMass)), btVector3(0, -1, 0),
                                                btVector3(-1, 0, 0), d.suspensionRestMeters, wheel.radiusMeters, tuning,
                                                wheel.steered);
    info.m_rollInfluence = d.rollInfluence;
    if (wheel.driven) {
      ++rig->drivenWheels_;
      drivenRadius += wheel.radiusMeters;
    }
    if (wheel.handbrake) ++rig->handbrakeWheels_;
  }
  // The drivetrain works with one radius, the mean of the driven wheels: 0.30 and 0.34 give 0.32.
  // With no driven wheel the first one stands in, so the radius is never zero.
  rig->drivenRadiusMeters_ = rig->drivenWheels_ ? drivenRadius / rig->drivenWheels_ : d.wheels.front().radiusMeters;
  rig->holdNewtons_.assign(d.wheels.size(), 0.0f);
  rig->vehicle_->resetSuspension();
  controller.wheels_.assign(d.wheels.size(), WheelState{});
  return rig;
}

// The order matters: steering, wheel forces and the slope hold are set first, because
// updateVehicle at the end consumes the steering, engine and brake values for this step.
void VehicleRig::BeforeStep(float seconds, bool kinematic) {
  VehicleController& c = controller_;
  bool hadNonFinite = false;
  const DriverInputs inputs = SanitiseInputs(c.steerInput, c.throttleInput, c.brakeInput, c.handbrakeInput, hadNonFinite);
  if (hadNonFinite && !c.warnedBadInput_) {
    LogWarning("VehicleController on '" + c.gameObject().name + "': an input is not a number; it counts as 0");
  }
  // Once set, the flag stays set, so a bad input is logged once and not every step.
  c.warnedBadInput_ = c.warnedBadInput_ || hadNonFinite;
  // A kinematic body has no inverse mass, and the force code below divides by it. Steering and
  // gear keep their last values.
  if (kinematic) {
    c.engineRpm_ = desc_.idleRpm;
    return;
  }

  const btMatrix3x3& basis = chassis_.getCenterOfMassTransform().getBasis();
  const float forwardSpeed = basis.getColumn(2).dot(chassis_.getLinearVelocity());

  const float targetDegrees = inputs.steer * desc_.maxSteerDegrees;
  if (desc_.steerDegreesPerSecond > 0.0f) {
    // At 90 degrees per second and a step of 1/60 s the wheels turn at most 1.5 degrees, so going
    // from -30 to 30 takes 40 steps. A rate of zero means no limit, and the angle jumps to the
    // target.
    const float most = desc_.steerDegreesPerSecond * seconds;
    c.steerDegrees_ += std::clamp(targetDegrees - c.steerDegrees_, -most, most);
  } else {
    c.steerDegrees_ = targetDegrees;
  }
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    // A positive angle about +Y turns the wheel from +Z towards +X: to the right.
    if (desc_.wheels[i].steered) vehicle_->setSteeringValue(glm::radians(c.steerDegrees_), i);
  }

  // The drivetrain advances a local copy, and its gear, shift timer and rpm must be written back
  // or each step would start from the old ones.
  DrivetrainState state{c.gear_, c.shiftSecondsLeft_, c.engineRpm_};
  const DriveForces forces = StepDrivetrain(desc_, state, inputs, forwardSpeed, drivenRadiusMeters_, seconds);
  c.gear_ = state.gear;
  c.shiftSecondsLeft_ = state.shiftSecondsLeft;
  c.engineRpm_ = state.engineRpm;

  ApplyWheelForces(forces.driveNewtons, forces.brakeNewtons, forces.handbrakeNewtons, seconds);
  const btVector3 velocity = chassis_.getLinearVelocity();
  // Drag grows with the square of speed and points against the whole velocity, not just its
  // forward part. With a drag area of 0.7 at 30 m/s it is 0.5 * 1.2 * 0.7 * 900 = 378 N.
  chassis_.applyCentralForce(-0.5f * kAirDensity * desc_.dragAreaSquareMeters * velocity.length() * velocity);
  // Runs before updateVehicle, so it judges ground contact by the wheel rays of the previous
  // update, but uses the hold forces just computed.
  HoldOnSlope(forwardSpeed, forces.driveNewtons);
  vehicle_->updateVehicle(seconds);
}

// Splits the totals over the wheels and records in holdNewtons_ what each one can resist. The
// chassis must be dynamic, as its mass comes from the inverse mass.
void VehicleRig::ApplyWheelForces(float driveNewtons, float brakeNewtons, float handbrakeNewtons, float seconds) {
  const int wheels = vehicle_->getNumWheels();
  const float mass = 1.0f / chassis_.getInvMass();
  // With a coefficient of 0.015, 1200 kg, gravity 9.81 and four wheels this is about 44 N per
  // wheel.
  const float rollingPerWheel = desc_.rollingResistance * mass * world_.getGravity().length() / wheels;
  for (int i = 0; i < wheels; ++i) {
    const WheelDesc& wheel = desc_.wheels[i];
    float brake = brakeNewtons / wheels;
    if (wheel.handbrake && handbrakeWheels_) brake += handbrakeNewtons / handbrakeWheels_;
    // Bullet ignores a wheel's brake while its engine force is not zero, so a braked wheel gets no
    // drive. The test is per wheel: with the handbrake on the rear only, driven front wheels still
    // pull.
    float engine = wheel.driven && drivenWheels_ && brake == 0.0f ? driveNewtons / drivenWheels_ : 0.0f;
    // Rolling resistance eats into the drive; an undriven wheel drags with it like a light brake.
    if (engine != 0.0f) engine -= std::copysign(std::min(rollingPerWheel, std::abs(engine)), engine);
    // A drive of 400 N less 44 N leaves 356 N and no hold. A drive of 30 N is cancelled entirely,
    // since the resistance is capped at the drive and cannot reverse it, and the wheel then drags
    // instead.
    holdNewtons_[i] = engine != 0.0f ? 0.0f : brake + rollingPerWheel;
    vehicle_->applyEngineForce(engine, i);
    // Bullet's brake is the most impulse the wheel may take in one step.
    vehicle_->setBrake(holdNewtons_[i] * seconds, i);
  }
}

// Cancels gravity's pull along the chassis while it stands without drive, so that it does not
// creep downhill. Forward and sideways are judged separately, because brakes limit the first and
// tyre grip the second.
void VehicleRig::HoldOnSlope(float forwardSpeedMps, float driveNewtons) {
  if (driveNewtons != 0.0f || std::abs(forwardSpeedMps) > kStandstillMps) return;
  const btMatrix3x3& basis = chassis_.getCenterOfMassTransform().getBasis();
  const btVector3 forward = basis.getColumn(2);
  const btVector3 right = basis.getColumn(0);
  const btVector3 gravity = world_.getGravity();
  const float mass = 1.0f / chassis_.getInvMass();
  float brakesHold = 0.0f;
  int grounded = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    // A wheel in the air holds nothing, however hard it is braked.
    if (!vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) continue;
    ++grounded;
    brakesHold += holdNewtons_[i];
  }
  if (grounded == 0) return;
  const float pullAlong = mass * gravity.dot(forward);
  // It is all or nothing: against a pull of 2400 N, four grounded wheels holding 700 N each (2800
  // N) cancel it, while two (1400 N) add no force here and the vehicle can roll.
  if (std::abs(pullAlong) <= brakesHold) chassis_.applyCentralForce(-pullAlong * forward);
  const float pullAcross = mass * gravity.dot(right);
  // Grip counts only for the share of wheels on the ground: grip 1, 1200 kg and two wheels of four
  // give about 5886 N.
  const float tyresHold = desc_.tyreGrip * mass * gravity.length() * grounded / vehicle_->getNumWheels();
  if (std::abs(right.dot(chassis_.getLinearVelocity())) <= kStandstillMps && std::abs(pullAcross) <= tyresHold) {
    chassis_.applyCentralForce(-pullAcross * right);
  }
}

// Call it once the world has stepped, so that speed and wheel poses come from the chassis's new
// transform.
void VehicleRig::AfterStep() {
  VehicleController& c = controller_;
  const btTransform& chassis = chassis_.getCenterOfMassTransform();
  c.speedMps_ = chassis.getBasis().getColumn(2).dot(chassis_.getLinearVelocity());
  const glm::quat chassisRotation = bullet::ToGlm(chassis.getRotation());
  c.wheels_.resize(vehicle_->getNumWheels());
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btWheelInfo& info = vehicle_->getWheelInfo(i);
    // The connection point is relative to the centre of mass, as Build passed it, so the centre of
    // mass transform takes it to the world. The wheel's centre lies one suspension length below;
    // in the air Bullet sets that to the rest length.
    const btVector3 top = chassis * info.m_chassisConnectionPointCS;
    const btVector3 down = chassis.getBasis() * info.m_wheelDirectionCS;
    WheelState& wheel = c.wheels_[i];
    // The factors apply from right to left: the wheel spins about its own axle, then steers, then
    // follows the chassis. With spin and steering swapped, the axle would not turn with the
    // steering.
    wheel.position = bullet::ToGlm(top + down * info.m_raycastInfo.m_suspensionLength);
    // Rolling forwards turns the top of the wheel towards +Z: a positive turn about +X.
    wheel.rotation = chassisRotation * glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                     glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    wheel.grounded = info.m_raycastInfo.m_isInContact;
    // The pose is in world space, so the visual lands on the wheel wherever it sits in the
    // hierarchy. A wheel without a visual still reports its state.
    if (GameObject* visual = desc_.wheels[i].visual.get()) visual->transform().SetPositionAndRotation(wheel.position, wheel.rotation);
  }
}

}  // namespace engine
