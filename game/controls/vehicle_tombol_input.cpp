/*
 * Carries the player's controls to the vehicle. Update only notes the reset key, while FixedUpdate
 * gathers the steering mode, wheel, axes and speed, lets MapDriveControls decide, and writes the
 * four results to the vehicle. Without a target neither does anything.
 */
#include "game/controls/vehicle_tombol_input.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "game/controls/drive_mapping.h"
#include "game/save/keys.h"

namespace lintas {

// A target that is already set is kept; otherwise it is looked up on this object at each enable.
void VehicleTombolInput::OnEnable() {
  if (!target) target = gameObject().GetComponent<engine::VehicleController>();
}

void VehicleTombolInput::Start() {
  // The wheel is looked up once, by tag; if none is found, the wheel modes steer with 0.
  if (engine::GameObject* wheel = engine::FindWithTag("Setir")) steeringWheelController = wheel->GetComponent<Setir>();
}

void VehicleTombolInput::Update() {
  // A key-down lasts a single frame, which may have no physics step, so it is remembered until the
  // next one.
  if (target && engine::Input::GetKeyDown(resetVehicleKey)) m_doReset = true;
}

void VehicleTombolInput::FixedUpdate() {
  engine::VehicleController* vehicle = target.get();
  if (!vehicle) return;
  // DriveControls holds only a view of this string, so it must outlive the mapping call.
  const std::string mode = engine::Prefs::GetString(keys::kSetir);
  const Setir* wheel = steeringWheelController.get();
  // Speed matters to the pedals: in the continuous layout an axis of -1 brakes fully at 5 m/s, but
  // gives throttle -1, reverse, at standstill.
  const DriveInputs inputs = MapDriveControls({
      .steeringMode = mode,
      .wheelInput = wheel ? wheel->GetInput() : 0.0f,
      .steerAxis = engine::VirtualInput::GetAxis(steerAxis),
      .throttleAndBrakeAxis = engine::VirtualInput::GetAxis(throttleAndBrakeAxis),
      .handbrakeAxis = engine::VirtualInput::GetAxis(handbrakeAxis),
      .speedMps = vehicle->speed(),
      .continuousForwardAndReverse = continuousForwardAndReverse,
      .controlHeld = engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl),
  });
  vehicle->steerInput = inputs.steer;
  vehicle->throttleInput = inputs.throttle;
  vehicle->brakeInput = inputs.brake;
  vehicle->handbrakeInput = inputs.handbrake;
  if (m_doReset) {
    vehicle->Reset();
    // Clearing the flag makes one press give one reset; several presses before a step merge into
    // one.
    m_doReset = false;
  }
}

void VehicleTombolInput::Describe(engine::ClassBuilder<VehicleTombolInput>& c) {
  c.Field("target", &VehicleTombolInput::target)
      .Field("continuousForwardAndReverse", &VehicleTombolInput::continuousForwardAndReverse)
      .Field("throttleAndBrakeInput", &VehicleTombolInput::throttleAndBrakeInput)
      .Field("steeringWheelController", &VehicleTombolInput::steeringWheelController)
      .Field("steerAxis", &VehicleTombolInput::steerAxis)
      .Field("throttleAndBrakeAxis", &VehicleTombolInput::throttleAndBrakeAxis)
      .Field("throttleAxis", &VehicleTombolInput::throttleAxis)
      .Field("brakeAxis", &VehicleTombolInput::brakeAxis)
      .Field("handbrakeAxis", &VehicleTombolInput::handbrakeAxis)
      .Field("m_doReset", &VehicleTombolInput::m_doReset);
}

}  // namespace lintas
