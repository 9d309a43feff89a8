#include "engine/platform/platform.h"

#include "engine/core/log.h"

namespace engine {
namespace {

class StandInUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(const std::string& url) override {
    Log("no URL opener installed; not opening URL " + url);
    return false;
  }
};

// Built on first use and never destroyed, so no order of static destruction can leave a
// caller holding a dead stand-in.
struct StandIns {
  StandInUrlOpener urlOpener;
  MemoryClipboard clipboard;
  // Members are built in the order they are declared, so clipboard has to stand above share, which
  // is given it here.
  DesktopShareService share{clipboard};
  CountingAdvertService adverts;
  SystemDeviceFolders folders;
};

StandIns& Fallback() {
  static StandIns* const standIns = new StandIns();
  return *standIns;
}

}  // namespace

UrlOpener& Platform::urlOpener() { return installed_.urlOpener ? *installed_.urlOpener : Fallback().urlOpener; }
ShareService& Platform::share() { return installed_.share ? *installed_.share : Fallback().share; }
Clipboard& Platform::clipboard() { return installed_.clipboard ? *installed_.clipboard : Fallback().clipboard; }
AdvertService& Platform::adverts() { return installed_.adverts ? *installed_.adverts : Fallback().adverts; }
DeviceFolders& Platform::folders() { return installed_.folders ? *installed_.folders : Fallback().folders; }

// Matches by address alone: a service that was never installed, or that Use has already replaced,
// fits no slot and changes nothing.
void Platform::Forget(const void* service) {
  if (installed_.urlOpener == service) installed_.urlOpener = nullptr;
  if (installed_.share == service) installed_.share = nullptr;
  if (installed_.clipboard == service) installed_.clipboard = nullptr;
  if (installed_.adverts == service) installed_.adverts = nullptr;
  if (installed_.folders == service) installed_.folders = nullptr;
}

UrlOpener::~UrlOpener() { Platform::Forget(this); }
ShareService::~ShareService() { Platform::Forget(this); }
Clipboard::~Clipboard() { Platform::Forget(this); }
AdvertService::~AdvertService() { Platform::Forget(this); }
DeviceFolders::~DeviceFolders() { Platform::Forget(this); }

}  // namespace engine
