#include "game/cameras/camera_mode.h"

#include "engine/input/input.h"

namespace lintas {

void CameraMode::Activate(engine::Transform&, engine::Transform*, glm::vec3) {}
void CameraMode::Reset(engine::Transform&, engine::Transform*, glm::vec3) {}
void CameraMode::Update(engine::Transform&, engine::Transform*, glm::vec3) {}
void CameraMode::Deactivate(engine::Transform&, engine::Transform*, glm::vec3) {}

float CameraMode::GetInputForAxis(std::string_view axisName) {
  if (axisName.empty()) return 0.0f;
  // Virtual first, so on-screen controls and the console can turn the camera too.
  return engine::VirtualInput::GetAxis(axisName);
}

}  // namespace lintas
