#pragma once
// OffscreenSurface: an OpenGL 3.3 core context with no window — EGL on Mesa's surfaceless
// platform (llvmpipe renders it on the CPU) — and a framebuffer of a fixed size with depth and
// stencil, bound for drawing. For the render tests and any run that wants pictures without a
// display.

#include <memory>
#include <string>

namespace engine {

class OffscreenSurface {
 public:
  // Null with the reason in `error` when no such context can be made.
  static std::unique_ptr<OffscreenSurface> Create(int width, int height, std::string* error);
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Binds the framebuffer again (after something else was bound).
  void Bind();

 private:
  OffscreenSurface() = default;
  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  unsigned framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
