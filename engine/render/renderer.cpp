/*
 * Runs a frame from start to finish. RenderFrame collects the camera views, draws those with a
 * texture target first, then returns to the caller's framebuffer for the screen views and the UI.
 * The passes and their caches live in Passes, and the statistics add up over all views of the
 * frame. A current GL context is needed throughout, also on destruction.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera_views.h"
#include "engine/render/font_cache.h"
#include "engine/render/scene_pass.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_pass.h"

namespace engine {

// Member order matters: the scene and UI passes are given the caches, so the caches are built
// before them and destroyed after them. One framebuffer and one depth buffer serve all render
// targets in turn.
struct Renderer::Passes {
  explicit Passes(const RendererDesc& desc) : fonts(desc.fontFolder), scene(textures), ui(textures, fonts) {}
  TextureCache textures;
  FontCache fonts;
  ScenePass scene;
  UiPass ui;
  GLuint targetFramebuffer = 0, targetDepth = 0;
  int targetWidth = 0, targetHeight = 0;
};

Renderer::Renderer() = default;

// Defined here because unique_ptr can only destroy Passes where the type is complete.
Renderer::~Renderer() {
  if (passes_ && passes_->targetFramebuffer) {
    glDeleteFramebuffers(1, &passes_->targetFramebuffer);
    glDeleteRenderbuffers(1, &passes_->targetDepth);
  }
}

std::unique_ptr<Renderer> Renderer::Create(const RendererDesc& desc) {
  std::unique_ptr<Renderer> renderer(new Renderer());
  renderer->passes_ = std::make_unique<Passes>(desc);
  if (!renderer->passes_->scene.usable() || !renderer->passes_->ui.usable()) {
    LogError("the renderer's shaders did not build; nothing can be drawn");
    return nullptr;
  }
  return renderer;
}

// Adds to the statistics without clearing them; RenderFrame is what starts them again from zero.
void Renderer::RenderView(const World& world, const ViewSetup& view) { passes_->scene.Draw(world, view, stats_); }

void Renderer::RenderFrame(const World& world, int width, int height) {
  stats_ = RenderStats{};
  if (width < 1 || height < 1) return;
  GLint screenFramebuffer = 0;
  // Drawing into render targets changes the binding, so the caller's framebuffer is remembered and
  // bound again for the screen.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFramebuffer);
  views_ = CollectViews(world, width, height);
  Passes& p = *passes_;
  for (const ViewSetup& view : views_) {
    if (!view.target) continue;
    const GLuint colour = p.textures.RenderTarget(view.target);
    if (!colour) continue;
    if (!p.targetFramebuffer) {
      glGenFramebuffers(1, &p.targetFramebuffer);
      glGenRenderbuffers(1, &p.targetDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, p.targetFramebuffer);
    // The depth buffer has to fit the target, so its storage is made again whenever the size
    // differs from that of the target drawn before.
    if (p.targetWidth != view.target->width || p.targetHeight != view.target->height) {
      glBindRenderbuffer(GL_RENDERBUFFER, p.targetDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, view.target->width, view.target->height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p.targetDepth);
      p.targetWidth = view.target->width;
      p.targetHeight = view.target->height;
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    p.scene.Draw(world, view, stats_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
  // Black wherever no camera's rect reaches.
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  for (const ViewSetup& view : views_) {
    if (!view.target) p.scene.Draw(world, view, stats_);
  }
  // The UI is drawn after every screen view so that it lies on top of them.
  p.ui.Draw(world, width, height, stats_);
  p.textures.Collect();
  p.scene.Collect();
}

std::vector<Rgba8> Renderer::ReadPixels(int width, int height) const {
  std::vector<Rgba8> pixels(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)));
  if (pixels.empty()) return pixels;
  // RGBA rows are multiples of 4 bytes, so this alignment adds no padding: 3 pixels take 12 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (Rgba8& p : pixels) p.a = 255;  // the screen is opaque whatever the blending left
  return pixels;
}

}  // namespace engine
