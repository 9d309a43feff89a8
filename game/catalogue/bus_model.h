#pragma once
// The look of a catalogue bus, built from primitives: body, window band, stripe, roof, wheels,
// lamps and mirrors. The root is tagged "Player" and faces +Z, its origin on the ground under
// the middle of the bus.

#include <string>

#include "game/catalogue/bus_catalogue.h"

namespace engine {
class GameObject;
}

namespace lintas {

// A template (never live) for Instantiate.
engine::GameObject& BuildBusTemplate(const BusDesc& model);

}  // namespace lintas
