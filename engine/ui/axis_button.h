#pragma once
// AxisButton: an on-screen button that sets a virtual axis while it is held (a steering arrow,
// the pedals) and puts it back to 0 when released.

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class AxisButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::string axisName = "Horizontal";
  float axisValue = 1.0f;  // while held

  bool isHeld() const { return held_; }
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDisable() override;

  static void Describe(ClassBuilder<AxisButton>& c);

 private:
  bool held_ = false;
};

}  // namespace engine
