#pragma once
// The share sheet: offering a text to the apps that can send it on. Reached through Platform.
//
// Android shows its chooser (see android_share.h); the desktop has none, so DesktopShareService
// puts the message on the clipboard for the player to paste, and logs it.

#include <string>
#include <vector>

#include "engine/platform/clipboard.h"

namespace engine {

struct ShareRequest {
  std::string subject;
  std::string text;
  std::string chooserTitle = "Share Via";

  bool operator==(const ShareRequest&) const = default;
};

class ShareService {
 public:
  virtual ~ShareService();
  // Fire and forget: nothing comes back from the share sheet.
  virtual void ShareText(const ShareRequest& request) = 0;
};

class DesktopShareService : public ShareService {
 public:
  // `clipboard` must outlive this service.
  explicit DesktopShareService(Clipboard& clipboard) : clipboard_(clipboard) {}
  // The clipboard gets the subject and the text on two lines (the text alone when the subject
  // is empty); the log says what was copied.
  void ShareText(const ShareRequest& request) override;

 private:
  Clipboard& clipboard_;
};

// Keeps every request, in order.
class RecordingShareService : public ShareService {
 public:
  void ShareText(const ShareRequest& request) override { requests.push_back(request); }
  std::vector<ShareRequest> requests;
};

}  // namespace engine
