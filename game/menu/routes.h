#pragma once
// The ten destinations and the four steering modes the menu hands to the driving scene.

#include <array>
#include <string_view>

namespace lintas {

struct Route {
  std::string_view operation;  // the menu's button operation
  std::string_view id;         // stored under "Tujuan"; lower case, no spaces
  int ticketRupiah;            // stored under "Tiket"
  std::string_view city;       // the button's caption
};

inline constexpr std::array<Route, 10> kRoutes = {{
    {"KeBandaaceh", "bandaaceh", 180000, "Banda Aceh"},
    {"KeBandarLampung", "bandarlampung", 420000, "Bandar Lampung"},
    {"KeBengkulu", "bengkulu", 390000, "Bengkulu"},
    {"KeBukitTinggi", "bukittinggi", 185000, "Bukittinggi"},
    {"KeJambi", "jambi", 230000, "Jambi"},
    {"KePadang", "padang", 195000, "Padang"},
    {"KePalembang", "palembang", 380000, "Palembang"},
    {"KePekanbaru", "pekanbaru", 180000, "Pekanbaru"},
    {"KePematangSiantar", "pematangsiantar", 100000, "Pematang Siantar"},
    {"KeSibolga", "sibolga", 130000, "Sibolga"},
}};

// The route with that destination id; ids come from the table above only.
constexpr const Route& RouteTo(std::string_view id) {
  for (const Route& route : kRoutes) {
    if (route.id == id) return route;
  }
  return kRoutes[0];
}

struct SteeringMode {
  std::string_view operation;
  std::string_view value;  // stored under "Setir"; the empty value behaves as "Kiri"
  std::string_view caption;
};

inline constexpr std::array<SteeringMode, 4> kSteeringModes = {{
    {"SetirTombol", "Tombol", "Buttons"},
    {"SetirTilt", "Tilt", "Tilt"},
    {"SetirKiri", "Kiri", "Wheel left"},
    {"SetirKanan", "Kanan", "Wheel right"},
}};

}  // namespace lintas
