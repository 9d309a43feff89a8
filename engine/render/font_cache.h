#pragma once
// FontCache: DejaVu Sans through FreeType, rasterised on demand into one glyph atlas texture
// (internal to engine/render).
//
// Glyphs are kept by (style, pixel size, code point). When the atlas is full it is emptied
// and refilled with what the following draws ask for (logged once); a frame that alone needs
// more than the atlas holds draws the rest as blanks. A missing font file is an error naming
// the path; text is then not drawn, everything else is. Bold and italic fall back to the
// regular face when their file is missing.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include <epoxy/gl.h>

#include "engine/render/text_layout.h"
#include "engine/ui/text.h"

namespace engine {

struct AtlasGlyph {
  glm::vec2 offset{0.0f};  // bitmap's lower-left corner from the pen, pixels
  glm::vec2 size{0.0f};    // pixels
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  float advance = 0.0f;
};

class FontCache {
 public:
  // `folder` holds DejaVuSans.ttf and its Bold / Oblique / BoldOblique variants.
  explicit FontCache(const std::filesystem::path& folder);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  bool usable() const { return faces_[0] != nullptr; }
  // Metrics of a face at `pixels` per em; null advance when not usable.
  FontMetrics Metrics(FontStyle style, int pixels);
  // The glyph, rasterised into the atlas when first asked for.
  const AtlasGlyph& Glyph(FontStyle style, int pixels, char32_t code);
  GLuint texture() const { return texture_; }

 private:
  struct Face;
  Face* FaceFor(FontStyle style, int pixels);
  bool Place(int width, int height, int* x, int* y);
  void Clear();

  void* library_ = nullptr;  // FT_Library
  std::array<std::unique_ptr<Face>, 4> faces_;
  std::map<std::tuple<int, int, char32_t>, AtlasGlyph> glyphs_;
  GLuint texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool warnedFull_ = false;
};

}  // namespace engine
