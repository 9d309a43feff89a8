#pragma once
// VehicleViewConfig: where the camera rig may look from on one bus model. Sits on the bus's
// root object; its points are children of the bus, so they move and turn with it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace lintas {

class VehicleViewConfig : public engine::Component {
 public:
  engine::Ref<engine::Transform> lookAtPoint;  // what the outside views aim at
  engine::Ref<engine::Transform> driverView;   // the driver's eyes, facing forward
  engine::Ref<engine::Transform> kenekView;    // the conductor's place by the door
  // For the follow and orbit views: metres behind and above the look-at point, how fast the
  // view catches up (1/s), and how near and how low it may come (above the ground).
  float viewDistance = 10.0f;
  float viewHeight = 3.5f;
  float viewDamping = 3.0f;
  float viewMinDistance = 4.0f;
  float viewMinHeight = 1.0f;

  static void Describe(engine::ClassBuilder<VehicleViewConfig>& c);
};

}  // namespace lintas
