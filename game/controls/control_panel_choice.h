#pragma once
// Which on-screen control panel belongs to a stored steering mode ("Setir"). The driving scenes
// hold the four panels inactive and show the one this names.

#include <optional>
#include <string_view>

namespace lintas {

// The panels' object names in the scenes.
inline constexpr std::string_view kKontrolTombol = "KontrolTombol";
inline constexpr std::string_view kKontrolTilt = "KontrolTilt";
inline constexpr std::string_view kKontrolSetirKiri = "KontrolSetirKiri";
inline constexpr std::string_view kKontrolSetirKanan = "KontrolSetirKanan";

// "" (never chosen) and "Kiri": the wheel on the left; "Kanan": on the right; "Tombol": steering
// buttons; "Tilt": the tilt panel; anything else: no panel.
std::optional<std::string_view> ControlPanelForMode(std::string_view steeringMode);

}  // namespace lintas
