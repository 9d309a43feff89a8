#pragma once
// The four on-screen control panels of the driving scenes, built inactive under one "Kontrol"
// object (which carries the disabled tilt input that KontrolInput switches on):
//   KontrolTombol      steering arrows, pedals, gear, handbrake
//   KontrolTilt        pedals, gear, handbrake; steering by tilting
//   KontrolSetirKiri   the wheel on the left, pedals on the right
//   KontrolSetirKanan  the wheel on the right, pedals on the left
// Every panel has its own canvas group and fade button (SembunyiUi).

#include <string_view>

namespace engine {
class GameObject;
}

namespace lintas {

engine::GameObject& BuildControlPanels(engine::GameObject& canvas);

// Shows the panel of the stored steering mode ("Setir"); no panel for a mode it does not know.
void ShowControlPanelForStoredMode(engine::GameObject& kontrol);

}  // namespace lintas
