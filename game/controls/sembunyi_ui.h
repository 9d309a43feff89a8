#pragma once
// SembunyiUi: fades a control panel in steps so it hides less of the road. Each press lowers
// the panel's opacity by 0.33 and wraps to full from 0: 1, 0.67, 0.34, 0.01, then 1 again.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/canvas_group.h"

namespace lintas {

class SembunyiUi : public engine::Component {
 public:
  float aValue = 1.0f;  // the panel's opacity when the scene starts
  engine::Ref<engine::CanvasGroup> trans;

  void Start() override;
  void ValueChange();

  static void Describe(engine::ClassBuilder<SembunyiUi>& c);
};

}  // namespace lintas
