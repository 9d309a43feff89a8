/*
 * Pins the camera to a point on the bus: SetViewConfig picks the point, and Update copies its
 * position and rotation without smoothing.
 */
#include "game/cameras/camera_attach_mode.h"

#include "game/cameras/vehicle_view_config.h"

namespace lintas {

void CameraAttachMode::SetViewConfig(const VehicleViewConfig& viewConfig) { attachTarget = viewConfig.driverView; }

void CameraKenek::SetViewConfig(const VehicleViewConfig& viewConfig) { attachTarget = viewConfig.kenekView; }

void CameraAttachMode::Update(engine::Transform& self, engine::Transform* target, glm::vec3) {
  engine::Transform* point = attachTarget ? attachTarget.get() : target;
  // With neither a point nor a target the camera stays where it is.
  if (!point) return;
  self.SetPosition(point->position());
  self.SetRotation(point->rotation());
}

}  // namespace lintas
