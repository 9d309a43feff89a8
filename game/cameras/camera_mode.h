#pragma once
// CameraMode: one way for the camera rig to place its camera. The rig owns its five modes as
// plain members (not components) and calls them in this order: SetViewConfig when a bus's
// view configuration is found, Initialize once when the rig is enabled, Activate and then
// Reset when a mode becomes current, Update every frame after all other per-frame work, and
// Deactivate when it stops being current. Every operation does nothing unless a mode says so.
//
// `self` is the camera's own transform; `target` the point looked at (may be null: the bus
// is not there yet or has gone); `targetOffset` a world-space offset added to the target's
// position (its centre of mass when the rig follows it).

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/transform.h"

namespace lintas {

class VehicleViewConfig;

class CameraMode {
 public:
  virtual ~CameraMode() = default;

  virtual void SetViewConfig(const VehicleViewConfig& viewConfig) { (void)viewConfig; }
  virtual void Initialize(engine::Transform& self) { (void)self; }
  virtual void Activate(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset);
  virtual void Reset(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset);
  virtual void Update(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset);
  virtual void Deactivate(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset);

  // 0 for an empty name, otherwise the input axis of that name (a virtual value when one is
  // held, else the device's).
  static float GetInputForAxis(std::string_view axisName);

 protected:
  CameraMode() = default;
  CameraMode(const CameraMode&) = default;
  CameraMode& operator=(const CameraMode&) = default;
};

}  // namespace lintas
