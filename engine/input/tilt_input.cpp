#include "engine/input/tilt_input.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace engine {

void TiltInput::Update() {
  const glm::vec3 g = Input::acceleration();
  if (glm::length(g) < 0.1f) {
    // No sensor: the device axis stands in for the tilt.
    VirtualInput::SetAxis(axisName, Input::GetAxis("Horizontal"));
    return;
  }
  // Held in landscape, tilting the phone to the right moves gravity along +x.
  const float degrees = glm::degrees(std::atan2(g.x, std::sqrt(g.y * g.y + g.z * g.z)));
  VirtualInput::SetAxis(axisName, std::clamp(degrees / fullTiltDegrees, -1.0f, 1.0f));
}

void TiltInput::OnDisable() { VirtualInput::SetAxis(axisName, 0.0f); }

void TiltInput::Describe(ClassBuilder<TiltInput>& c) {
  c.Field("axisName", &TiltInput::axisName)
      .Field("fullTiltDegrees", &TiltInput::fullTiltDegrees);
}

}  // namespace engine
