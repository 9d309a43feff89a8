#pragma once
// Attach modes: the camera sits exactly at a point on the bus and turns with it. The driver's
// seat view (CameraAttachMode, the rig's `Supir`) takes the bus's driverView; the conductor's
// view (CameraKenek, the rig's `Kernet`) takes its kenekView. Without that point the camera
// sits at the target itself (the look-at point, or the bus).

#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "game/cameras/camera_mode.h"

namespace lintas {

class CameraAttachMode : public CameraMode {
 public:
  engine::Ref<engine::Transform> attachTarget;

  void SetViewConfig(const VehicleViewConfig& viewConfig) override;
  void Update(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) override;

  static void Describe(engine::RecordBuilder<CameraAttachMode>& r) { r.Field("attachTarget", &CameraAttachMode::attachTarget); }
};

class CameraKenek : public CameraAttachMode {
 public:
  void SetViewConfig(const VehicleViewConfig& viewConfig) override;

  static void Describe(engine::RecordBuilder<CameraKenek>& r) {
    r.Field("attachTarget", static_cast<engine::Ref<engine::Transform> CameraKenek::*>(&CameraKenek::attachTarget));
  }
};

}  // namespace lintas
