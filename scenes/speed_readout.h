#pragma once
// SpeedReadout: the test track's dashboard, the bus's speed in km/h and its gear, written into
// a Text every frame. Trips have their own (the trip controller's); this one needs none.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/ui/text.h"

namespace lintas {

class SpeedReadout final : public engine::Component {
 public:
  engine::Ref<engine::VehicleController> vehicle;
  engine::Ref<engine::Text> label;

  void Update() override;

  static void Describe(engine::ClassBuilder<SpeedReadout>& c);
};

}  // namespace lintas
