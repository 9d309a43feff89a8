#pragma once
// Opening a web or store address: the rating, more-games and social-page buttons. Reached
// through Platform.
//
// Only http, https and market addresses are opened (market: the store app's own scheme, as in
// "market://details?id=..."); anything else, and any address holding a control character, is
// refused with a log line, so a stray setting cannot start a file: or a custom-scheme handler.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/program_launcher.h"

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener();
  // True when the address was handed to a program that opens it. Failures are logged as
  // "could not open URL <url>: <why>".
  virtual bool OpenUrl(const std::string& url) = 0;
};

// The scheme test every opener here applies: http://, https:// or market:, the scheme in any
// letter case, nothing below a space and no DEL anywhere.
bool IsOpenableUrl(std::string_view url);

// Desktop Linux: runs `xdg-open URL` directly (never through a shell), with the address as one
// argument. It does not wait for xdg-open, which may stay in the foreground as long as the
// browser it starts; so a missing xdg-open is reported, while a scheme xdg-open itself has no
// handler for (market: on most desktops) is reported by xdg-open on stderr.
class DesktopUrlOpener : public UrlOpener {
 public:
  explicit DesktopUrlOpener(ProgramLauncher launcher = LaunchDetached) : launcher_(std::move(launcher)) {}
  bool OpenUrl(const std::string& url) override;

 private:
  ProgramLauncher launcher_;
};

// Keeps every address it is asked to open, in order, and opens none.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace engine
