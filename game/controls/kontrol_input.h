#pragma once
// KontrolInput: when the scene starts in the "Tilt" steering mode, switches on the tilt input
// of its panel (on its own object or the nearest parent that has one). Other modes leave it as
// the scene has it.

#include "engine/core/component.h"

namespace lintas {

class KontrolInput : public engine::Component {
 public:
  void Start() override;
};

}  // namespace lintas
