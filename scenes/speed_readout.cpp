/*
 * Turns the vehicle's speed and gear into one line of text on each update, leaving the label
 * untouched while either reference is empty.
 */
#include "scenes/speed_readout.h"

#include <cmath>
#include <string>

#include "engine/text/number_format.h"

namespace lintas {

void SpeedReadout::Update() {
  engine::Text* text = label.get();
  const engine::VehicleController* bus = vehicle.get();
  if (!text || !bus) return;
  // The sign is dropped, so reversing at -2.5 m/s shows 9 km/h.
  const double kmh = std::abs(bus->speed()) * 3.6;
  const int gear = bus->gear();
  const std::string gearName = gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear);
  text->text = engine::FormatNumber(kmh, "0") + " km/h  " + gearName;
}

void SpeedReadout::Describe(engine::ClassBuilder<SpeedReadout>& c) {
  c.Field("vehicle", &SpeedReadout::vehicle).Field("label", &SpeedReadout::label);
}

}  // namespace lintas
