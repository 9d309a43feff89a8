#pragma once
// The desktop program's platform services, owned together: SDL's link opener and clipboard
// (they need SDL's video started, as the window run does), the share sheet on that clipboard,
// counted adverts and the system's folders.
//
//   engine::DesktopPlatform platform;
//   platform.Install();   // uninstalled again when `platform` is destroyed

#include <utility>

#include "engine/platform/platform.h"
#include "engine/platform/sdl_services.h"

namespace engine {

class DesktopPlatform {
 public:
  explicit DesktopPlatform(SystemDeviceFoldersDesc folders = {}) : folders_(std::move(folders)) {}
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  void Install() {
    Platform::Use({.urlOpener = &urlOpener_, .share = &share_, .clipboard = &clipboard_, .adverts = &adverts_,
                   .folders = &folders_});
  }

 private:
  SdlUrlOpener urlOpener_;
  SdlClipboard clipboard_;
  DesktopShareService share_{clipboard_};
  CountingAdvertService adverts_;
  SystemDeviceFolders folders_;
};

}  // namespace engine
