/*
 * Drives the camera through one of five mode objects. LateUpdate compares the wanted target and
 * mode with m_prevTarget and m_prevMode, takes over what changed, and then lets the current mode
 * place the camera. AcquireTarget swaps the target for the vehicle's look-at point where there is
 * one and hands the vehicle's view config to the modes. The offset passed to them is the target's
 * centre of mass, or zero.
 */
#include "game/cameras/camera_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/cameras/vehicle_view_config.h"

namespace lintas {
namespace {

constexpr const char* kPlayerTag = "Player";

// An enum class can hold any int, so both ends are tested before the value serves as an index: 4
// passes, 5 and -1 do not.
bool IsValid(CameraController::Mode m) {
  const int n = static_cast<int>(m);
  return n >= 0 && n < CameraController::kModeCount;
}

}  // namespace

CameraMode& CameraController::ModeAt(Mode m) {
  BuildModes();
  if (!IsValid(m)) return Follow;  // only a console poke at m_prevMode gets here
  return *m_cameraModes.modes[static_cast<std::size_t>(m)];
}

void CameraController::BuildModes() {
  if (m_cameraModes.built) return;
  // The order must match the numbers of Mode, because ModeAt uses them as indexes.
  m_cameraModes.modes = {&Supir, &Follow, &EagleView, &Orbit, &Kernet};
  m_cameraModes.built = true;
}

void CameraController::OnEnable() {
  m_transform = transform();
  BuildModes();
  for (CameraMode* m : m_cameraModes.modes) m->Initialize(*m_transform);
  // Comes after the modes are initialised, because it passes them the view config and may reset
  // one of them.
  AcquireTarget();
  ComputeTargetOffset();
  m_prevTarget = target;
  if (!IsValid(mode)) RefuseBadMode();
  ModeAt(mode).Activate(*m_transform, target.get(), m_targetOffset);
  ModeAt(mode).Reset(*m_transform, target.get(), m_targetOffset);
  m_prevMode = mode;
}

void CameraController::Start() {
  // A scene without a bus keeps whatever target it gave the rig.
  if (engine::GameObject* player = engine::FindWithTag(kPlayerTag)) target = player->transform();
}

void CameraController::OnDisable() {
  if (!m_transform) return;
  // m_prevMode is the mode last activated; mode may already hold a choice that LateUpdate has not
  // switched to yet.
  ModeAt(m_prevMode).Deactivate(*m_transform, target.get(), m_targetOffset);
}

void CameraController::LateUpdate() {
  if (!m_transform) m_transform = transform();
  if (!(target == m_prevTarget)) {
    AcquireTarget();
    // Stored after AcquireTarget, which may have replaced the bus by its look-at point. Storing
    // the bus instead would look like a new target in the next frame and acquire it again.
    m_prevTarget = target;
  }
  // Worked out again each frame, because the offset turns with the target.
  ComputeTargetOffset();
  // A refused mode is put back inside the test, so the switch is skipped and the Update below runs
  // with a valid mode.
  if (mode != m_prevMode && !RefuseBadMode()) {
    ModeAt(m_prevMode).Deactivate(*m_transform, target.get(), m_targetOffset);
    ModeAt(mode).Activate(*m_transform, target.get(), m_targetOffset);
    ModeAt(mode).Reset(*m_transform, target.get(), m_targetOffset);
    m_prevMode = mode;
  }
  ModeAt(mode).Update(*m_transform, target.get(), m_targetOffset);
}

// True (and the mode put back) when `mode` is no mode of the rig; the console can set any number.
bool CameraController::RefuseBadMode() {
  if (IsValid(mode)) return false;
  engine::LogWarning("CameraController: there is no camera mode " + std::to_string(static_cast<int>(mode)) +
                     "; keeping mode " + std::to_string(static_cast<int>(m_prevMode)));
  // Follow is the last resort for when m_prevMode has been set to a bad number too.
  mode = IsValid(m_prevMode) ? m_prevMode : Mode::Follow;
  return true;
}

void CameraController::NextCameraMode() {
  if (!isActiveAndEnabled()) return;
  // Steps from the wanted mode, not the active one, so two presses within a frame advance two
  // modes. The remainder wraps the last mode round to the first: (4 + 1) % 5 = 0.
  const int current = IsValid(mode) ? static_cast<int>(mode) : static_cast<int>(m_prevMode);
  mode = static_cast<Mode>((current + 1) % kModeCount);
  if (engine::GameObject* mirror = Spion.get()) mirror->SetActive(mode == Mode::Supir);
}

void CameraController::ResetCamera() {
  if (!isActiveAndEnabled() || !m_transform) return;
  ModeAt(m_prevMode).Reset(*m_transform, target.get(), m_targetOffset);
}

void CameraController::SetViewConfig(const VehicleViewConfig& viewConfig) {
  // The table holds null pointers until it is built, and this may be called before OnEnable.
  BuildModes();
  // Inactive modes get the config as well, so a later switch finds its view point already set.
  for (CameraMode* m : m_cameraModes.modes) m->SetViewConfig(viewConfig);
}

void CameraController::AcquireTarget() {
  if (engine::Transform* t = target.get()) {
    if (const auto* config = t->gameObject().GetComponent<VehicleViewConfig>()) {
      // Only the target changes here; config still refers to the component on the object it was
      // found on, and the next line uses it.
      if (config->lookAtPoint) target = config->lookAtPoint;
      SetViewConfig(*config);
    }
  }
  // Cleared first, so a target without a body does not keep the previous target's centre of mass.
  m_targetRigidbody = nullptr;
  if (followCenterOfMass && target) {
    m_targetRigidbody = target->gameObject().GetComponent<engine::Rigidbody>();
    // The look-at point of a bus is a child without a body of its own: it is followed as it is.
    if (m_targetRigidbody) m_localTargetOffset = m_targetRigidbody->centerOfMass;
  }
  ComputeTargetOffset();  // the reset below places the camera from the new target's offset
  // LateUpdate acquires the target before it switches modes, so m_prevMode is still the active
  // mode here.
  if (isActiveAndEnabled() && m_transform) ModeAt(m_prevMode).Reset(*m_transform, target.get(), m_targetOffset);
}

void CameraController::ComputeTargetOffset() {
  engine::Transform* t = target.get();
  if (followCenterOfMass && m_targetRigidbody && t) {
    // The centre of mass is kept in the target's local axes and turned into world axes here.
    m_targetOffset = t->TransformDirection(m_localTargetOffset);
    return;
  }
  m_targetOffset = glm::vec3(0.0f);
}

void CameraController::Describe(engine::ClassBuilder<CameraController>& c) {
  // m_cameraModes is not registered: its pointers lead into this one object, and BuildModes fills
  // them in.
  c.Field("mode", &CameraController::mode)
      .Field("target", &CameraController::target)
      .Field("followCenterOfMass", &CameraController::followCenterOfMass)
      .Field("Supir", &CameraController::Supir)
      .Field("Kernet", &CameraController::Kernet)
      .Field("Follow", &CameraController::Follow)
      .Field("EagleView", &CameraController::EagleView)
      .Field("Orbit", &CameraController::Orbit)
      .Field("Spion", &CameraController::Spion)
      .Field("m_transform", &CameraController::m_transform)
      .Field("m_prevMode", &CameraController::m_prevMode)
      .Field("m_prevTarget", &CameraController::m_prevTarget)
      .Field("m_targetRigidbody", &CameraController::m_targetRigidbody)
      .Field("m_localTargetOffset", &CameraController::m_localTargetOffset)
      .Field("m_targetOffset", &CameraController::m_targetOffset)
      .Op("NextCameraMode", &CameraController::NextCameraMode)
      .Op("CameraSopir", &CameraController::CameraSopir)
      .Op("CameraKernet", &CameraController::CameraKernet)
      .Op("CameraAtret", &CameraController::CameraAtret)
      .Op("CameraFollow", &CameraController::CameraFollow)
      .Op("ResetCamera", &CameraController::ResetCamera);
}

}  // namespace lintas
