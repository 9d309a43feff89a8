#pragma once
// TiltInput: while enabled, feeds a virtual axis from the device's tilt — the accelerometer's
// sideways reading where there is one. On a desktop without a sensor it follows the
// "Horizontal" device axis (arrow keys, A/D, a controller's stick), so tilt steering stays
// playable there.

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class TiltInput final : public Component {
 public:
  std::string axisName = "Horizontal";
  // Degrees of sideways tilt that give a full ±1.
  float fullTiltDegrees = 35.0f;

  void Update() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<TiltInput>& c);
};

}  // namespace engine
