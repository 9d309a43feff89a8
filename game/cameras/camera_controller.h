#pragma once
// CameraController: the driving scene's camera rig. It sits on the camera object, finds the
// bus tagged "Player" when the scene starts, and places the camera after all other per-frame
// work through one of five modes:
//   Supir (0)      the driver's seat, pinned to the bus's driverView; the mirror overlay
//                  `Spion` belongs to this view
//   Follow (1)     trailing behind and above the bus
//   EagleView (2)  the same from high up
//   Orbit (3)      turned round the bus by drag or stick
//   Kernet (4)     the conductor's place, pinned to the bus's kenekView
// A button stores the wanted mode; the switch (deactivate the old, activate and reset the new)
// happens in the rig's next LateUpdate. A new target is picked up the same way.
//
// `CameraFollow` selects Follow: the mode number it is named after (5) is one past the last
// mode, and a mode number out of range is refused with a log line, keeping the current view.

#include <array>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/cameras/camera_attach_mode.h"
#include "game/cameras/camera_orbit.h"
#include "game/cameras/camera_smooth_follow.h"

namespace lintas {

class VehicleViewConfig;

class CameraController : public engine::Component {
 public:
  enum class Mode { Supir = 0, Follow = 1, EagleView = 2, Orbit = 3, Kernet = 4 };
  static constexpr int kModeCount = 5;

  friend constexpr auto DescribeEnum(Mode) {
    return std::array{std::pair{"Supir", Mode::Supir}, std::pair{"Follow", Mode::Follow},
                      std::pair{"EagleView", Mode::EagleView}, std::pair{"Orbit", Mode::Orbit},
                      std::pair{"Kernet", Mode::Kernet}};
  }

  Mode mode = Mode::Follow;
  engine::Ref<engine::Transform> target;
  bool followCenterOfMass = true;
  CameraAttachMode Supir;
  CameraKenek Kernet;
  CameraSmoothFollow Follow;
  CameraSmoothFollow EagleView = CameraSmoothFollow::Eagle();
  CameraOrbit Orbit;
  engine::Ref<engine::GameObject> Spion;
  engine::Ref<engine::Transform> m_transform;
  Mode m_prevMode = Mode::Follow;
  // Points into this component's own mode fields; a copy starts empty and builds its own when
  // enabled.
  struct ModeTable {
    std::array<CameraMode*, kModeCount> modes{};
    bool built = false;
    ModeTable() = default;
    ModeTable(const ModeTable&) {}
    ModeTable& operator=(const ModeTable&) { return *this; }
  } m_cameraModes;
  engine::Ref<engine::Transform> m_prevTarget;
  engine::Ref<engine::Rigidbody> m_targetRigidbody;
  glm::vec3 m_localTargetOffset{0.0f};
  glm::vec3 m_targetOffset{0.0f};

  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void NextCameraMode();
  void CameraSopir() { SelectMode(Mode::Supir); }
  void CameraKernet() { SelectMode(Mode::Follow); }
  void CameraAtret() { SelectMode(Mode::EagleView); }
  void CameraFollow() { SelectMode(Mode::Follow); }
  void ResetCamera();
  void SetViewConfig(const VehicleViewConfig& viewConfig);

  // The mode object at a mode number; Follow for a number that is no mode.
  CameraMode& ModeAt(Mode m);

  static void Describe(engine::ClassBuilder<CameraController>& c);

 private:
  void SelectMode(Mode m) { mode = m; }
  void BuildModes();
  void AcquireTarget();
  void ComputeTargetOffset();
  bool RefuseBadMode();
};

}  // namespace lintas
