/*
 * Opens an OpenGL context that has no window and gives it a framebuffer to draw into. Create goes
 * from platform to display, context and framebuffer, storing each handle in the surface once it
 * exists. A step that fails returns null, and the half-built surface's destructor then releases
 * what was stored. On success the context is current and the framebuffer bound.
 */
#include "engine/render/offscreen_surface.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(int width, int height, std::string* error) {
  const auto fail = [error](const std::string& why) -> std::unique_ptr<OffscreenSurface> {
    if (error) *error = why;
    return nullptr;
  };
  if (width < 1 || height < 1) return fail("the surface needs at least 1 x 1 pixels");
  // The platform is a client extension, so it is queried without a display.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    return fail("EGL has no surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)");
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return fail("EGL could not start");
  std::unique_ptr<OffscreenSurface> surface(new OffscreenSurface());
  surface->display_ = display;
  // The bound API decides which kind of context eglCreateContext makes, so this comes first.
  if (!eglBindAPI(EGL_OPENGL_API)) return fail("EGL has no desktop OpenGL");
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // With no matching config the context is requested with a null one, which works where EGL
  // supports contexts without a config.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) config = nullptr;
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return fail("EGL could not make an OpenGL 3.3 core context");
  surface->context_ = context;
  // No EGL surface is attached; drawing goes to the framebuffer object made below.
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return fail("the EGL context cannot be made current");

  surface->width_ = width;
  surface->height_ = height;
  glGenFramebuffers(1, &surface->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer_);
  glGenRenderbuffers(1, &surface->colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, surface->colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->colour_);
  glGenRenderbuffers(1, &surface->depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, surface->depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->depthStencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("the offscreen framebuffer is incomplete");
  return surface;
}

void OffscreenSurface::Bind() { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

OffscreenSurface::~OffscreenSurface() {
  // A surface that failed early has no context and no GL names; names still 0 were not generated.
  if (context_) {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    // The GL names go while the context still exists. It is then released, because destroying a
    // context that is current only marks it for deletion.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  // The display stays initialised for the rest of the process: terminating it unloads Mesa's
  // driver, whose own allocations then read as leaks to the leak checker, and the next
  // surface would load it all again.
}

}  // namespace engine
