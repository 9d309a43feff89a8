/*
 * Each frame the vehicle's engine speed is mapped linearly to a pitch and passed to the audio
 * source. Start fills in whichever of the two references is unset, and Update does nothing while
 * either is missing.
 */
#include "game/catalogue/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace lintas {

void EngineSound::Start() {
  if (!vehicle) vehicle = gameObject().GetComponent<engine::VehicleController>();
  if (!source) source = gameObject().GetComponent<engine::AudioSource>();
}

float EngineSound::PitchFor(float engineRpm) const {
  const engine::VehicleController* bus = vehicle.get();
  if (!bus || !std::isfinite(engineRpm)) return idlePitch;
  const float idle = bus->desc.idleRpm, top = bus->desc.maxRpm;
  // Equal limits would divide by zero and reversed ones would flip the slope.
  if (top <= idle) return idlePitch;
  const float t = std::clamp((engineRpm - idle) / (top - idle), 0.0f, 1.0f);
  // With the default pitches, revs halfway between idle and maximum give 0.7 + 0.9 * 0.5 = 1.15.
  return idlePitch + (maxPitch - idlePitch) * t;
}

void EngineSound::Update() {
  engine::AudioSource* hum = source.get();
  const engine::VehicleController* bus = vehicle.get();
  if (!hum || !bus) return;
  const float pitch = PitchFor(bus->engineRpm());
  // The comparison is with the source's current pitch, so slow drifts add up until they pass the
  // step.
  if (std::abs(pitch - hum->pitch) > 0.005f) hum->SetPitch(pitch);
}

void EngineSound::Describe(engine::ClassBuilder<EngineSound>& c) {
  c.Field("vehicle", &EngineSound::vehicle)
      .Field("source", &EngineSound::source)
      .Field("idlePitch", &EngineSound::idlePitch)
      .Field("maxPitch", &EngineSound::maxPitch);
}

}  // namespace lintas
