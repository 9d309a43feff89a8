#pragma once
// A catalogue bus that drives: the look of BuildBusTemplate plus a rigid body, a body collider,
// the vehicle controller with wheels sized to the bus, and the router from the player's controls.
// The root keeps the "Player" tag; its origin rests on the ground under the middle of the bus.

#include "game/catalogue/bus_catalogue.h"

namespace engine {
class GameObject;
}

namespace lintas {

// A template (never live) for Instantiate.
engine::GameObject& BuildDrivableBusTemplate(const BusDesc& model);

// The bus for a stored "CarID": its catalogue entry, or the first bus (with a log line) when the
// stored number is not in the catalogue.
const BusDesc& BusForCarId(int carId);

}  // namespace lintas
