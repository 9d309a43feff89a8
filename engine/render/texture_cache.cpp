/*
 * Keeps one GL texture per live Texture2D or RenderTexture, found by the object's address. Get
 * refreshes pixels when the revision differs, while RenderTarget only allocates storage, again
 * when the size changes. The entries hold weak pointers, so the cache does not keep its sources
 * alive; an expired owner marks a name that Collect can free. The calls that make, fill or delete
 * textures need the GL context current, the destructor included, and may change the texture bound
 * to GL_TEXTURE_2D.
 */
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// Leaves the texture bound, which the constructor relies on for its upload. The minifying filter
// must not use mipmaps: only level 0 is filled, and GL's default filter would make the texture
// incomplete.
void SetSampling(GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::TextureCache() {
  glGenTextures(1, &white_);
  SetSampling(white_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.name);
  for (auto& [key, entry] : targets_) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &white_);
}

TextureCache::Entry& TextureCache::EntryFor(const std::shared_ptr<Texture2D>& texture) {
  Entry& entry = entries_[texture.get()];
  // The address may belong to a new texture after the old one was freed.
  if (entry.name && entry.owner.lock() != texture) {
    glDeleteTextures(1, &entry.name);
    // Clearing the whole entry also drops the old revision and size, so they are not taken for
    // those of the new texture at this address.
    entry = Entry{};
  }
  if (!entry.name) {
    entry.owner = texture;
    glGenTextures(1, &entry.name);
    SetSampling(entry.name);
  }
  return entry;
}

GLuint TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width() == 0 || texture->height() == 0) return white_;
  Entry& entry = EntryFor(texture);
  if (entry.revision == texture->revision()) return entry.name;
  glBindTexture(GL_TEXTURE_2D, entry.name);
  // Unpack alignment is shared GL state, so it is set before the upload. Rows of four-byte pixels
  // are multiples of 4 and need no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows run bottom-up in both Texture2D and GL, so the pixels go as they are.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->GetPixels32().data());
  entry.revision = texture->revision();
  entry.width = texture->width();
  entry.height = texture->height();
  ++uploads_;
  return entry.name;
}

GLuint TextureCache::RenderTarget(const std::shared_ptr<RenderTexture>& target) {
  if (!target || target->width < 1 || target->height < 1 || target->width > Texture2D::kMaxSidePixels ||
      target->height > Texture2D::kMaxSidePixels) {
    // Zero means there is no texture to render into; callers have to check for it.
    return 0;
  }
  TargetEntry& entry = targets_[target.get()];
  if (entry.name && entry.owner.lock() != target) {
    glDeleteTextures(1, &entry.name);
    entry = TargetEntry{};
  }
  if (!entry.name) {
    entry.owner = target;
    glGenTextures(1, &entry.name);
    SetSampling(entry.name);
  }
  // A fresh entry is 0 by 0, so it gets its storage here too. A resize keeps the GL name but loses
  // the old contents, and the new pixels are undefined until something is drawn.
  if (entry.width != target->width || entry.height != target->height) {
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->width, target->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    entry.width = target->width;
    entry.height = target->height;
  }
  return entry.name;
}

void TextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.name);
      // erase returns the next entry, so the iterator must not be advanced as well.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
