/*
 * Runs the window's share of each frame. PollInput drains SDL's queue, offering each event to the
 * window first, then to text input, then to the devices, and ends by pausing or resuming rendering
 * to match the window. Render then serves a pending screenshot and swaps the buffers, so it has to
 * run after everything else has drawn.
 */
#include "engine/platform/sdl_window_system.h"

#include <chrono>
#include <ctime>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"

namespace engine {

std::filesystem::path ScreenshotFileIn(const std::filesystem::path& folder) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = folder / (std::string(name) + ".png");
  // Shots taken within the same second share a name, so the second gets "-2", the third "-3", and
  // no existing file is overwritten.
  for (int n = 2; std::filesystem::exists(file); ++n) file = folder / (std::string(name) + "-" + std::to_string(n) + ".png");
  return file;
}

void SdlWindowSystem::PollInput() {
  // Nothing is drawn while minimised, so vsync no longer paces the loop: wait for events a
  // little instead of spinning.
  if (window_.minimised()) SDL_WaitEventTimeout(nullptr, 50);
  // The wait above was given no event to fill, so whatever ended it is still queued for this loop.
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      engine_.RequestQuit();
      continue;
    }
    if (window_.HandleEvent(event)) continue;
    if (event.type == SDL_TEXTINPUT) {
      EventSystem::FeedText(event.text.text);
      continue;
    }
    // Key repeats are skipped, or holding F11 would keep flipping the mode. Both keys still go on
    // to the devices below.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
      if (event.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
      if (event.key.keysym.sym == SDLK_F12) RequestScreenshot(ScreenshotFileIn(PersistentDataFolder()));
    }
    // The scale and size are asked for again with each event, because a resize or F11 earlier in
    // this same loop may have changed them.
    input_.HandleEvent(event, window_.pixelsPerPoint(), window_.drawableSize());
  }
  input_.FeedHeldValues();
  render_.SetPaused(window_.minimised());
}

void SdlWindowSystem::Render() {
  // A screenshot asked for while paused stays pending until a frame is drawn again.
  if (render_.paused()) return;
  if (screenshot_) {
    // The request is cleared before the callback runs, so a callback may ask for another shot,
    // which the next frame takes. The pixels are read before Present because the back buffer's
    // content is undefined after a swap.
    const std::filesystem::path file = *screenshot_;
    screenshot_.reset();
    const bool written =
        WritePng(file, Screen::width(), Screen::height(), render_.renderer().ReadPixels(Screen::width(), Screen::height()));
    if (written) Log("screenshot saved: " + file.string());
    if (onScreenshot) onScreenshot(file, written);
  }
  window_.Present();
}

}  // namespace engine
