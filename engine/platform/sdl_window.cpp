/*
 * Owns one SDL window and its GL context, and keeps Screen in step with the pixels drawn into.
 * Open builds both in the order SDL needs and publishes the dpi and first size; afterwards
 * HandleEvent and ToggleFullscreen republish the size whenever it may have changed. The minimised
 * flag follows window events alone, so it is right only while every event reaches HandleEvent.
 */
#include "engine/platform/sdl_window.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/screen.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowDesc& desc) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("no window: SDL video could not start (") + SDL_GetError() + ")");
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so setting them any
  // later would have no effect on either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // From here each early return destroys this object, and the destructor's null checks let it cope
  // with a window that has no context yet.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  window->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(desc.width, 1), std::max(desc.height, 1), flags);
  if (!window->window_) {
    LogError(std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    LogError(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // The swap interval belongs to the current context, so this has to follow MakeCurrent. A refusal
  // matters only when vsync was asked for.
  if (SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0) != 0 && desc.vsync) {
    LogWarning(std::string("vsync is not available: ") + SDL_GetError());
  }
  window->fullscreen_ = desc.fullscreen;
  int display = SDL_GetWindowDisplayIndex(window->window_);
  float dpi = 0.0f;
  // A display that can't tell its density leaves Screen's dpi as it was.
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) Screen::SetDpi(dpi);
  window->UpdateScreen();
  return window;
}

SdlWindow::~SdlWindow() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::vec2 SdlWindow::pixelsPerPoint() const {
  int pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &pw, &ph);
  const glm::ivec2 pixels = drawableSize();
  // Falls back to one pixel per point when either size is unknown, which also avoids dividing by
  // zero. A 1280 x 720 window with a 2560 x 1440 drawable gives (2, 2).
  if (pw <= 0 || ph <= 0 || pixels.x <= 0 || pixels.y <= 0) return {1.0f, 1.0f};
  return {static_cast<float>(pixels.x) / static_cast<float>(pw), static_cast<float>(pixels.y) / static_cast<float>(ph)};
}

void SdlWindow::UpdateScreen() {
  const glm::ivec2 size = drawableSize();
  // A minimised window may report nothing; Screen keeps the last real size then.
  if (size.x >= 1 && size.y >= 1) Screen::SetSize(size.x, size.y);
}

// Returns true for every window event, including kinds the switch ignores, so the caller need not
// offer it elsewhere.
bool SdlWindow::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      UpdateScreen();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: UpdateScreen(); break;
    default: break;
  }
  return true;
}

void SdlWindow::ToggleFullscreen() {
  // Flipped first so that the call below can ask for the new state, and flipped back if SDL
  // refuses, keeping fullscreen() true to the window.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning(std::string("could not change full screen: ") + SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  UpdateScreen();
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
