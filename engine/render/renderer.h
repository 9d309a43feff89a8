#pragma once
// Renderer: draws a world — every camera's 3D view, then the UI — into the current OpenGL
// 3.3 core context (a window's, or an offscreen one in the tests). GL stays inside
// engine/render; this header has none of it.
//
// Cameras: until the scene has camera components the world is seen through DefaultView.
// Render targets (a map camera's texture) are drawn before the screen.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/image/texture2d.h"
#include "engine/render/render_stats.h"
#include "engine/render/view_setup.h"

namespace engine {

class World;

struct RendererDesc {
  // Holds DejaVuSans.ttf and its styles (Debian's fonts-dejavu-core).
  std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";
};

class Renderer {
 public:
  // Needs a current GL 3.3 core context; null with a log line when the shaders do not build.
  static std::unique_ptr<Renderer> Create(const RendererDesc& desc = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame into the bound framebuffer of `width` x `height` pixels. Sizes below 1 draw
  // nothing (a minimised window).
  void RenderFrame(const World& world, int width, int height);
  // Only the 3D part, through one view (the benchmark, tests).
  void RenderView(const World& world, const ViewSetup& view);
  // Pixels of the bound framebuffer, rows bottom-up, after the frame drawn.
  std::vector<Rgba8> ReadPixels(int width, int height) const;
  const RenderStats& lastFrame() const { return stats_; }
  // Views used for the last frame, screen last.
  const std::vector<ViewSetup>& views() const { return views_; }

 private:
  struct Passes;
  Renderer();

  std::unique_ptr<Passes> passes_;
  RenderStats stats_;
  std::vector<ViewSetup> views_;
};

// Writes RGBA8 pixels (rows bottom-up, as ReadPixels gives them) as a PNG file. False with a
// log line naming the file when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<Rgba8>& pixels);

}  // namespace engine
