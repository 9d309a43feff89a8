#pragma once
// The game's store and web links, in one place: the menu's and the trip's link fields start
// from Links::Current(), and a build for another store listing replaces them with Links::Use.
//
// The names are the fields the game's buttons read: `url` (the store page, added to shared
// text), `developerid` (the maker's page on the store, "more games"), `googleplay` (the store
// app's own market: link, opened by rating) and `instagram` (the social page).

#include <string>
#include <string_view>
#include <utility>

namespace lintas {

// The Android application id; the store links are built on it.
inline constexpr std::string_view kPackageId = "id.lintas.bus";

// The web pages are on the game's own site; the store app resolves the market: link itself.
struct LinkSettings {
  std::string url = "https://lintas.example/play";
  std::string developerid = "https://lintas.example/games";
  std::string googleplay = "market://details?id=" + std::string(kPackageId);
  std::string instagram = "https://lintas.example/social";
};

class Links {
 public:
  static const LinkSettings& Current() { return current_; }
  static void Use(LinkSettings links) { current_ = std::move(links); }

 private:
  static inline LinkSettings current_{};
};

}  // namespace lintas
