#pragma once
// EngineSound: the bus's engine hum, a looping clip on the bus's AudioSource whose pitch follows
// the engine speed of its VehicleController — idlePitch at idle revs, maxPitch at the top.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/physics/vehicle_controller.h"

namespace lintas {

class EngineSound final : public engine::Component {
 public:
  engine::Ref<engine::VehicleController> vehicle;  // taken from the same object when not set
  engine::Ref<engine::AudioSource> source;         // likewise
  float idlePitch = 0.7f;
  float maxPitch = 1.6f;

  void Start() override;
  void Update() override;
  // The pitch for an engine speed: idle revs and below give idlePitch, the maximum maxPitch.
  float PitchFor(float engineRpm) const;

  static void Describe(engine::ClassBuilder<EngineSound>& c);
};

}  // namespace lintas
