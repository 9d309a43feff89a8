#pragma once
// The camera rig's view points on a bus model built from primitives: a VehicleViewConfig on
// the bus's root with three child points, and follow distances scaled to the bus's length.
// The bus faces +Z with its origin on the road under its middle; it is driven from the right
// (traffic keeps left) and boarded by the front door on the left, where the conductor stands.

namespace engine {
class GameObject;
}

namespace lintas {

class VehicleViewConfig;

struct BusViewSize {
  float lengthMetres = 12.0f;
  float widthMetres = 2.5f;
  float heightMetres = 3.4f;
};

VehicleViewConfig& AddBusViewPoints(engine::GameObject& bus, const BusViewSize& size);

}  // namespace lintas
