#pragma once
// Every key the game keeps in the settings store. Each key is written and read with one type
// only; the comment gives that type and what a reader takes when the key is absent.
//
// Yes/no markers are ints compared with one exact value: kMarkerYes (3) for first-run done,
// bus owned and bus parts; 1 for the rating marker and Unlock. Anything else means no.

#include <string>
#include <string_view>

namespace lintas::keys {

inline constexpr int kMarkerYes = 3;
inline constexpr int kRatedYes = 1;
inline constexpr int kUnlockedYes = 1;

// A stored marker means yes only when it holds exactly kMarkerYes; 1, 2 or absence mean no.
inline bool IsMarkedYes(int stored) { return stored == kMarkerYes; }

inline constexpr std::string_view kFirstRun = "FirstRun";    // int; absent: first run
inline constexpr std::string_view kCurrency = "Currency";    // int rupiah; see Keuangan for absence
inline constexpr std::string_view kCarId = "CarID";          // int catalogue index; absent: 0
inline constexpr std::string_view kTujuan = "Tujuan";        // string city id; absent: ""
inline constexpr std::string_view kTiket = "Tiket";          // int rupiah per passenger; absent: 0
inline constexpr std::string_view kSetir = "Setir";          // string steering mode; absent: ""
inline constexpr std::string_view kTerpakai = "Terpakai";    // float fuel units unpaid; absent: 0
inline constexpr std::string_view kPernahRate = "PernahRate";  // int, 1 = rated; absent: not rated
inline constexpr std::string_view kGambar = "gambar";        // string picture path; read after HasKey
inline constexpr std::string_view kKaca = "kaca";            // string glass picture path; likewise

// int, kMarkerYes = the bus with that catalogue index is owned: "Car0", "Car1", ...
inline std::string CarOwned(int busIndex) { return "Car" + std::to_string(busIndex); }

// int, kMarkerYes = part 0 of that kind owned for the bus: "0Ring0", "3Spoiler0", "9Mirror0".
inline constexpr std::string_view kPartKinds[] = {"Ring", "Spoiler", "Mirror"};
inline constexpr int kBusesWithParts = 10;
inline std::string BusPart(int busIndex, std::string_view kind) {
  return std::to_string(busIndex) + std::string(kind) + "0";
}

}  // namespace lintas::keys
