/*
 * Flips the gear flag and brings the button picture and the two controls into line with it,
 * skipping unset references.
 */
#include "game/controls/car_input.h"

namespace lintas {

void CarInput::ToggleReverse() {
  const bool wasReverse = ReverseGear;
  ReverseGear = !ReverseGear;
  // wasReverse is the state before the press, so true here means drive now.
  if (ReverseTarget) ReverseTarget->sprite = wasReverse ? ReverseSprite_D : ReverseSprite_R;
  if (Maju) Maju->SetActive(wasReverse);
  if (Mundur) Mundur->SetActive(!wasReverse);
}

void CarInput::Describe(engine::ClassBuilder<CarInput>& c) {
  c.Field("ReverseTarget", &CarInput::ReverseTarget)
      .Field("ReverseGear", &CarInput::ReverseGear)
      .Field("Maju", &CarInput::Maju)
      .Field("Mundur", &CarInput::Mundur)
      .Op("ToggleReverse", &CarInput::ToggleReverse);
}

}  // namespace lintas
