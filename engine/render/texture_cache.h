#pragma once
// TextureCache: the GPU copies of Texture2Ds (internal to engine/render).
//
// A texture is uploaded when first drawn and again whenever its revision differs from the one
// uploaded; copies of textures that no longer exist are freed by Collect. Render targets (a
// camera's RenderTexture) live only on the GPU.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/image/texture2d.h"
#include "engine/render/render_texture.h"

namespace engine {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture's GL name, uploading it when needed; white for none or an empty texture.
  GLuint Get(const std::shared_ptr<Texture2D>& texture);
  GLuint white() const { return white_; }
  // A GL texture of the target's size to render into (made or resized on demand).
  GLuint RenderTarget(const std::shared_ptr<RenderTexture>& target);
  // Frees the copies of textures that are gone; once a frame.
  void Collect();
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    GLuint name = 0;
    std::uint64_t revision = 0;
    int width = 0, height = 0;
  };
  Entry& EntryFor(const std::shared_ptr<Texture2D>& texture);

  struct TargetEntry {
    std::weak_ptr<RenderTexture> owner;
    GLuint name = 0;
    int width = 0, height = 0;
  };

  std::unordered_map<const Texture2D*, Entry> entries_;
  std::unordered_map<const RenderTexture*, TargetEntry> targets_;
  GLuint white_ = 0;
  int uploads_ = 0;
};

}  // namespace engine
