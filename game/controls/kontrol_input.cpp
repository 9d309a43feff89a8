/*
 * Reads the stored steering mode once, at Start, so a mode stored later does not switch the tilt
 * input on here.
 */
#include "game/controls/kontrol_input.h"

#include "engine/core/game_object.h"
#include "engine/input/tilt_input.h"
#include "engine/prefs/prefs_store.h"
#include "game/save/keys.h"

namespace lintas {

void KontrolInput::Start() {
  const std::string mode = engine::Prefs::GetString(keys::kSetir);
  engine::TiltInput* tilt = gameObject().GetComponentInParent<engine::TiltInput>();
  if (mode == "Tilt" && tilt) tilt->SetEnabled(true);
}

}  // namespace lintas
