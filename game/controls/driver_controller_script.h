#pragma once
// DriverControllerScript: turns the driver figure's steering animation with the device's own
// "Horizontal" axis (keyboard or controller, not the on-screen controls): "Steer" = (h + 1) / 2.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace lintas {

class DriverControllerScript : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // this object's when the scene leaves it unset

  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<DriverControllerScript>& c);
};

}  // namespace lintas
