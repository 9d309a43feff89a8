#pragma once
// Platform: the services the game reaches class-wide — opening a link, the share sheet, the
// clipboard, adverts, and the device's folders — behind small interfaces.
//
// The program installs its implementations with Use (the desktop ones: desktop_platform.h);
// tests install recording ones. Services are not owned: each stays installed until the next
// Use or until it is destroyed, which uninstalls it. A service that is not installed is served
// by a stand-in that never leaves the process: links are logged, not opened ("no URL opener
// installed; not opening URL ..."); sharing goes to an in-memory clipboard and the log;
// adverts are counted; the folders are the system's (read only). So a test or the headless
// runner that installs nothing cannot start a browser.
//
// Main thread only.

#include <string>

#include "engine/platform/adverts.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/device_folders.h"
#include "engine/platform/share.h"
#include "engine/platform/url_opener.h"

namespace engine {

struct PlatformServices {
  UrlOpener* urlOpener = nullptr;
  ShareService* share = nullptr;
  Clipboard* clipboard = nullptr;
  AdvertService* adverts = nullptr;
  DeviceFolders* folders = nullptr;
};

class Platform {
 public:
  // Replaces every installed service; null members fall back to the stand-ins.
  static void Use(const PlatformServices& services) { installed_ = services; }

  static UrlOpener& urlOpener();
  static ShareService& share();
  static Clipboard& clipboard();
  static AdvertService& adverts();
  static DeviceFolders& folders();

  // The calls the game makes, spelled as it makes them.
  static bool OpenURL(const std::string& url) { return urlOpener().OpenUrl(url); }
  static void ShareText(const ShareRequest& request) { share().ShareText(request); }
  static void ShowInterstitial() { adverts().ShowInterstitial(); }

 private:
  friend class UrlOpener;
  friend class ShareService;
  friend class Clipboard;
  friend class AdvertService;
  friend class DeviceFolders;
  static void Forget(const void* service);

  static inline PlatformServices installed_{};
};

}  // namespace engine
