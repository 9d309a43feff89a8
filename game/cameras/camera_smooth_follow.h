#pragma once
// CameraSmoothFollow: the outside view that trails the bus (the rig's `Follow`) and, with
// larger scales, the high view from above and behind (its `EagleView`).
//
// The camera stays `distance` metres behind the target point along the bus's heading and
// `height` metres above it, looking at a point `lookAtHeight` above the target. Only the
// heading and the height lag behind (exponential damping, per second), so the bus never runs
// out of the picture however fast it goes. The camera never goes below `minHeight` metres
// above the ground under it.

#include "engine/core/reflection.h"
#include "game/cameras/camera_mode.h"

namespace lintas {

class CameraSmoothFollow : public CameraMode {
 public:
  float distance = 10.0f;
  float height = 3.5f;
  float heightDamping = 3.0f;    // 1/s
  float rotationDamping = 3.0f;  // 1/s
  float lookAtHeight = 1.0f;
  float minDistance = 4.0f;
  float minHeight = 1.0f;
  // A view configuration's distance and height are multiplied by these (the eagle view is the
  // same view from further up).
  float distanceScale = 1.0f;
  float heightScale = 1.0f;

  float currentYaw = 0.0f;     // degrees, the damped heading the camera trails along
  float currentHeight = 0.0f;  // world height the camera is easing towards the wanted one

  static CameraSmoothFollow Eagle();

  void SetViewConfig(const VehicleViewConfig& viewConfig) override;
  void Reset(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) override;
  void Update(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) override;

  static void Describe(engine::RecordBuilder<CameraSmoothFollow>& r);

 private:
  void Place(engine::Transform& self, const engine::Transform& target, glm::vec3 point) const;
};

// Degrees about +Y of a direction's horizontal part (0 along +Z, 90 along +X); `fallback`
// when the direction is straight up or down.
float HeadingDegrees(glm::vec3 direction, float fallback);

}  // namespace lintas
