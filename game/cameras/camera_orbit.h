#pragma once
// CameraOrbit: the rig's `Orbit` view, turned round the bus by the player. A finger dragged
// (or the mouse held down) that did not go down on the UI turns it by `dragDegreesPerPixel`;
// a stick on the axes named by `horizontalAxis`/`verticalAxis` (a controller's right stick)
// turns it at up to `stickDegreesPerSecond`; the scroll wheel zooms. `yaw` is measured from
// straight behind the bus, so the view turns with the bus; `pitch` above the horizontal. The
// camera never goes below `minHeight` above the ground.

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "game/cameras/camera_mode.h"

namespace lintas {

class CameraOrbit : public CameraMode {
 public:
  float distance = 10.0f;
  float minDistance = 4.0f;
  float maxDistance = 30.0f;
  float minHeight = 1.0f;
  float yaw = 0.0f;     // degrees from behind the bus; positive turns the view right
  float pitch = 15.0f;  // degrees, positive looks down from above
  float resetPitch = 15.0f;
  float minPitch = -5.0f;
  float maxPitch = 80.0f;
  float dragDegreesPerPixel = 0.3f;
  float stickDegreesPerSecond = 120.0f;
  float zoomPerScroll = 0.1f;  // fraction of the distance per wheel step
  std::string horizontalAxis = "Camera X";
  std::string verticalAxis = "Camera Y";


  void SetViewConfig(const VehicleViewConfig& viewConfig) override;
  void Reset(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) override;
  void Update(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) override;

  static void Describe(engine::RecordBuilder<CameraOrbit>& r);

 private:
  glm::vec2 DragPixels();
  void ReadInput();
  void Place(engine::Transform& self, const engine::Transform& target, glm::vec3 point) const;

  // Fingers (and the mouse) that went down on the UI: they work the controls, not the view.
  std::vector<int> uiFingers_;
  bool mouseOnUi_ = false;
};

}  // namespace lintas
