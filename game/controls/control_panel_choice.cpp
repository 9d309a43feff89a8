/*
 * Maps the stored steering mode to a panel name by exact, case-sensitive match, with nullopt for
 * an unknown mode.
 */
#include "game/controls/control_panel_choice.h"

namespace lintas {

std::optional<std::string_view> ControlPanelForMode(std::string_view mode) {
  if (mode.empty() || mode == "Kiri") return kKontrolSetirKiri;
  if (mode == "Kanan") return kKontrolSetirKanan;
  if (mode == "Tombol") return kKontrolTombol;
  if (mode == "Tilt") return kKontrolTilt;
  return std::nullopt;
}

}  // namespace lintas
