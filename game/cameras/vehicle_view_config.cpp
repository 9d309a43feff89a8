/*
 * Registers a bus's view points and view distances by name with the class builder; the outside
 * camera modes copy the numbers they need in SetViewConfig, so later changes here do not reach
 * them by themselves.
 */
#include "game/cameras/vehicle_view_config.h"

namespace lintas {

void VehicleViewConfig::Describe(engine::ClassBuilder<VehicleViewConfig>& c) {
  c.Field("lookAtPoint", &VehicleViewConfig::lookAtPoint)
      .Field("driverView", &VehicleViewConfig::driverView)
      .Field("kenekView", &VehicleViewConfig::kenekView)
      .Field("viewDistance", &VehicleViewConfig::viewDistance)
      .Field("viewHeight", &VehicleViewConfig::viewHeight)
      .Field("viewDamping", &VehicleViewConfig::viewDamping)
      .Field("viewMinDistance", &VehicleViewConfig::viewMinDistance)
      .Field("viewMinHeight", &VehicleViewConfig::viewMinHeight);
}

}  // namespace lintas
