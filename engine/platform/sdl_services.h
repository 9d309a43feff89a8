#pragma once
// Platform services through SDL: the system clipboard, and links opened by SDL_OpenURL (which
// starts the desktop's opener or the phone's browser without a shell). Both need SDL's video
// to be running (an open window).

#include <string>

#include "engine/platform/clipboard.h"
#include "engine/platform/url_opener.h"

namespace engine {

// Opens only what IsOpenableUrl accepts (http, https, market), like the desktop opener.
class SdlUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(const std::string& url) override;
};

class SdlClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() const override;
};

}  // namespace engine
