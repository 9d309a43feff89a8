/*
 * Trails the target at a fixed distance while heading and height ease towards their goals.
 * currentYaw and currentHeight carry the view from frame to frame: Reset sets them straight to the
 * goals, Update closes part of the gap, and Place derives the position from them. Without a Reset
 * when the mode becomes current, the camera would swing in from stale values.
 */
#include "game/cameras/camera_smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/cameras/ground_clearance.h"
#include "game/cameras/vehicle_view_config.h"

namespace lintas {
namespace {

// The fraction of the remaining gap closed in `seconds` at `ratePerSecond`; frame-rate proof.
float DampFraction(float ratePerSecond, float seconds) {
  // A rate of zero or less means no damping: the whole gap closes at once. At 3 per second a 1/60
  // s frame closes 1 - exp(-0.05), about 4.9 percent.
  if (ratePerSecond <= 0.0f) return 1.0f;
  return 1.0f - std::exp(-ratePerSecond * seconds);
}

// From 170 to -170 the difference is 20, not -340, so half way is 180. The result may pass 180,
// which does no harm, as it is only used through sine, cosine and further differences.
float LerpAngleDegrees(float from, float to, float t) {
  const float delta = std::remainder(to - from, 360.0f);  // shortest way round, -180..180
  return from + delta * t;
}

// The inverse of HeadingDegrees for level directions: 0 gives +Z and 90 gives +X.
glm::vec3 HorizontalDirection(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

float HeadingDegrees(glm::vec3 direction, float fallback) {
  // With almost no horizontal part the angle would be meaningless and could jump. The follow view
  // passes its current yaw as the fallback and so holds its heading.
  if (std::abs(direction.x) < 1e-6f && std::abs(direction.z) < 1e-6f) return fallback;
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// The distance and height equal a default view configuration after scaling (10 * 1.25 = 12.5 and
// 3.5 * 3 = 10.5), so the view is the same before a configuration is set.
CameraSmoothFollow CameraSmoothFollow::Eagle() {
  CameraSmoothFollow eagle;
  eagle.distanceScale = 1.25f;
  eagle.heightScale = 3.0f;
  eagle.distance = 12.5f;
  eagle.height = 10.5f;
  eagle.lookAtHeight = 0.0f;
  return eagle;
}

void CameraSmoothFollow::SetViewConfig(const VehicleViewConfig& viewConfig) {
  minDistance = viewConfig.viewMinDistance;
  // The minimum is applied after scaling, so a small scale cannot bring the camera too near.
  distance = std::max(viewConfig.viewDistance * distanceScale, minDistance);
  height = viewConfig.viewHeight * heightScale;
  heightDamping = viewConfig.viewDamping;
  rotationDamping = viewConfig.viewDamping;
  minHeight = viewConfig.viewMinHeight;
}

void CameraSmoothFollow::Reset(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) {
  if (!target) return;
  const glm::vec3 point = target->position() + targetOffset;
  // Without a usable heading the old yaw stays.
  currentYaw = HeadingDegrees(target->forward(), currentYaw);
  currentHeight = point.y + height;
  Place(self, *target, point);
}

void CameraSmoothFollow::Update(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) {
  if (!target) return;
  const float dt = engine::Time::deltaTime();
  const glm::vec3 point = target->position() + targetOffset;
  currentYaw = LerpAngleDegrees(currentYaw, HeadingDegrees(target->forward(), currentYaw), DampFraction(rotationDamping, dt));
  currentHeight += (point.y + height - currentHeight) * DampFraction(heightDamping, dt);
  Place(self, *target, point);
}

void CameraSmoothFollow::Place(engine::Transform& self, const engine::Transform& target, glm::vec3 point) const {
  // The minimum is applied again because distance is a public field and may be changed after
  // SetViewConfig. The height of this point is replaced on the next line.
  glm::vec3 position = point - HorizontalDirection(currentYaw) * std::max(distance, minDistance);
  position.y = currentHeight;
  // The lift is not written back to currentHeight, so the damping goes on undisturbed and the
  // camera returns to its eased height once the ground falls away.
  position = KeepAboveGround(position, &target, minHeight);
  self.SetPosition(position);
  self.LookAt(point + glm::vec3(0.0f, lookAtHeight, 0.0f));
}

void CameraSmoothFollow::Describe(engine::RecordBuilder<CameraSmoothFollow>& r) {
  r.Field("distance", &CameraSmoothFollow::distance)
      .Field("height", &CameraSmoothFollow::height)
      .Field("heightDamping", &CameraSmoothFollow::heightDamping)
      .Field("rotationDamping", &CameraSmoothFollow::rotationDamping)
      .Field("lookAtHeight", &CameraSmoothFollow::lookAtHeight)
      .Field("minDistance", &CameraSmoothFollow::minDistance)
      .Field("minHeight", &CameraSmoothFollow::minHeight)
      .Field("distanceScale", &CameraSmoothFollow::distanceScale)
      .Field("heightScale", &CameraSmoothFollow::heightScale)
      .Field("currentYaw", &CameraSmoothFollow::currentYaw)
      .Field("currentHeight", &CameraSmoothFollow::currentHeight);
}

}  // namespace lintas
