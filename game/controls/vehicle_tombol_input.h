#pragma once
// VehicleTombolInput: every physics step, turns the player's controls into the bus's steer,
// throttle, brake and handbrake. Steering comes from the on-screen wheel in the wheel modes
// and from the "Horizontal" virtual axis otherwise, decided by "Setir" as stored at that step.
// Return (resetVehicleKey) asks for a reset, carried out at the next physics step.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/input/key_code.h"
#include "engine/physics/vehicle_controller.h"
#include "game/controls/setir.h"

namespace lintas {

enum class ThrottleAndBrakeInput { SingleAxis = 0, SeparateAxes = 1 };

constexpr auto DescribeEnum(ThrottleAndBrakeInput) {
  return std::array{std::pair{"SingleAxis", ThrottleAndBrakeInput::SingleAxis},
                    std::pair{"SeparateAxes", ThrottleAndBrakeInput::SeparateAxes}};
}

class VehicleTombolInput : public engine::Component {
 public:
  engine::Ref<engine::VehicleController> target;
  bool continuousForwardAndReverse = true;
  ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SingleAxis;  // not read
  engine::Ref<Setir> steeringWheelController;
  std::string steerAxis = "Horizontal";
  std::string throttleAndBrakeAxis = "Vertical";
  std::string throttleAxis = "Fire2";  // not read
  std::string brakeAxis = "Fire3";     // not read
  std::string handbrakeAxis = "Jump";
  engine::KeyCode resetVehicleKey = engine::KeyCode::Return;
  bool m_doReset = false;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void Describe(engine::ClassBuilder<VehicleTombolInput>& c);
};

}  // namespace lintas
