#pragma once
// SdlWindow: the desktop window with its OpenGL 3.3 core context (double-buffered, 24-bit
// depth, 8-bit stencil), resizable and high-DPI aware.
//
// Sizes: SDL speaks in window points, GL and Screen in drawable pixels; on a high-DPI display
// one point is several pixels. The window keeps Screen's size equal to the drawable size (a
// 1 x 1 window included) and reports minimising, during which nothing should be drawn.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct SdlWindowDesc {
  std::string title = "Lintas";
  int width = 1280;   // points
  int height = 720;
  bool vsync = true;  // off for benchmarks
  bool fullscreen = false;
  bool hidden = false;
};

class SdlWindow {
 public:
  // Null, with the reason in the log, when there is no display or no GL 3.3 context.
  static std::unique_ptr<SdlWindow> Open(const SdlWindowDesc& desc = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Window events (resize, minimise, restore); true when the event was one.
  bool HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  void Present();

  glm::ivec2 drawableSize() const;
  // Drawable pixels per window point, per axis.
  glm::vec2 pixelsPerPoint() const;
  bool minimised() const { return minimised_; }
  bool fullscreen() const { return fullscreen_; }

 private:
  SdlWindow() = default;
  void UpdateScreen();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool minimised_ = false;
  bool fullscreen_ = false;
};

}  // namespace engine
