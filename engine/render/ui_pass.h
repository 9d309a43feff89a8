#pragma once
// UiPass: draws BuildUiDrawList's items over the 3D view (internal to engine/render).
//
// Quads of every graphic are gathered into one vertex list and drawn in as few calls as
// possible: a new call starts only when the texture or the clip changes. Screen pixels, origin
// bottom-left. Masks are drawn into the stencil buffer (so rotated masks clip exactly); the
// drawing surface needs 8 stencil bits.

#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_stats.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class FontCache;
class Image;
class Text;
class TextureCache;

class UiPass {
 public:
  UiPass(TextureCache& textures, FontCache& fonts);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool usable() const { return program_ != 0; }
  void Draw(const World& world, int width, int height, RenderStats& stats);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
  };
  struct Emit;

  void Flush();
  void UseTexture(GLuint texture);
  void UseClip(const UiDrawList& list, int clip);
  void DrawItem(const UiDrawItem& item);
  void DrawImage(const UiDrawItem& item, const Image& image, glm::vec2 offset, glm::vec4 colour);
  void DrawText(const UiDrawItem& item, const Text& text, glm::vec2 offset, glm::vec4 colour);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);

  TextureCache& textures_;
  FontCache& fonts_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint screenUniform_ = -1;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
  int clip_ = -1;
  RenderStats* stats_ = nullptr;
};

}  // namespace engine
