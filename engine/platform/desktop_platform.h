#pragma once
// The desktop program's platform services, owned together. Until the window layer brings the
// SDL clipboard, the clipboard lives in memory.
//
//   engine::DesktopPlatform platform;
//   platform.Install();   // uninstalled again when `platform` is destroyed

#include <utility>

#include "engine/platform/platform.h"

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
  DesktopUrlOpener urlOpener_;
  MemoryClipboard clipboard_;
  DesktopShareService share_{clipboard_};
  CountingAdvertService adverts_;
  SystemDeviceFolders folders_;
};

}  // namespace engine
