/*
 * Passes links and clipboard text to SDL, turning a refused link or a failed call that returns a
 * status into a warning.
 */
#include "engine/platform/sdl_services.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/value.h"

namespace engine {

bool SdlUrlOpener::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    LogWarning("could not open URL " + JsonQuote(url) + ": only http, https and market addresses are opened");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    // The address goes into the log unquoted here because the check above has already refused
    // control characters.
    LogWarning("could not open URL " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) LogWarning(std::string("could not set the clipboard: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocates the string and leaves it to the caller, so it is copied before being freed with
  // SDL's own allocator.
  SDL_free(text);
  return result;
}

}  // namespace engine
