/*
 * Feeds the horizontal axis to the animator every frame, shifted from -1..1 to 0..1, so a centred
 * axis gives 0.5; without an animator nothing is sent.
 */
#include "game/controls/driver_controller_script.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace lintas {

void DriverControllerScript::Start() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

void DriverControllerScript::Update() {
  if (engine::Animator* a = animator.get()) a->SetFloat("Steer", (engine::Input::GetAxis("Horizontal") + 1.0f) * 0.5f);
}

void DriverControllerScript::Describe(engine::ClassBuilder<DriverControllerScript>& c) {
  c.Field("animator", &DriverControllerScript::animator);
}

}  // namespace lintas
