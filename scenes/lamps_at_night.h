#pragma once
// LampsAtNight: the test track's stand-in for the driver's light switch. Between dusk and dawn
// (by RenderSettings' time of day) it switches on the bus's headlamps and makes its head and
// tail lights glow; by day it puts them out.

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace lintas {

class LampsAtNight final : public engine::Component {
 public:
  float duskHours = 18.0f;
  float dawnHours = 6.0f;

  bool lampsOn() const { return on_; }
  void Start() override { Apply(IsNight()); }
  void Update() override;

  static void Describe(engine::ClassBuilder<LampsAtNight>& c);

 private:
  bool IsNight() const;
  void Apply(bool on);
  bool on_ = false;
};

}  // namespace lintas
