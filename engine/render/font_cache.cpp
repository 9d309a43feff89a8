/*
 * Rasterises glyphs with FreeType when first asked for and packs them into one square RGBA
 * texture. Glyph is the centre of it: it looks in the map, and on a miss it sets the face's size
 * through FaceFor, renders, finds room through Place and uploads the pixels. Metrics hands out
 * callbacks that go through Glyph too, so measuring text already fills the atlas. The constructor,
 * the destructor and Glyph call OpenGL and need its context current.
 */
#include "engine/render/font_cache.h"

#include <algorithm>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kAtlasSide = 1024;
// The gap keeps linear filtering from picking up a neighbouring glyph's edge.
constexpr int kPadding = 1;
constexpr int kMaxPixels = 512;

// FaceFor uses the style's numeric value as index, so this order has to match FontStyle's; entry 0
// is the fallback for the others.
const char* const kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                               "DejaVuSans-BoldOblique.ttf"};

}  // namespace

struct FontCache::Face {
  FT_Face face = nullptr;
  // The size last set on the face, 0 before the first use; FaceFor skips FreeType's resizing when
  // it is unchanged.
  int pixels = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

FontCache::FontCache(const std::filesystem::path& folder) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    LogError("FreeType could not start; text will not be drawn");
    return;
  }
  library_ = library;
  for (int i = 0; i < 4; ++i) {
    const std::filesystem::path file = folder / kFiles[i];
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
      if (i == 0) LogError("font file not found: " + file.string() + " (install fonts-dejavu-core); text will not be drawn");
      else LogWarning("font file not found: " + file.string() + "; using the regular face instead");
      continue;
    }
    auto face = std::make_unique<Face>();
    if (FT_New_Face(library, file.c_str(), 0, &face->face) != 0) {
      // Keeps ~Face from handing a failed open to FT_Done_Face.
      face->face = nullptr;
      LogError("font file cannot be read: " + file.string());
      continue;
    }
    faces_[static_cast<std::size_t>(i)] = std::move(face);
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(kAtlasSide) * kAtlasSide * 4, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSide, kAtlasSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontCache::~FontCache() {
  // Faces go before the library, because FT_Done_FreeType frees what is still open and a later
  // FT_Done_Face would touch freed memory.
  for (auto& face : faces_) face.reset();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
  if (texture_) glDeleteTextures(1, &texture_);
}

// One FT_Face serves all sizes of a style, so its current size is shared state: call this right
// before reading metrics or loading a glyph.
FontCache::Face* FontCache::FaceFor(FontStyle style, int pixels) {
  Face* face = faces_[static_cast<std::size_t>(style)].get();
  if (!face) face = faces_[0].get();
  if (!face) return nullptr;
  if (face->pixels != pixels) {
    FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixels));
    face->pixels = pixels;
  }
  return face;
}

// The callbacks capture this cache, so the returned metrics must not outlive it.
FontMetrics FontCache::Metrics(FontStyle style, int pixels) {
  pixels = std::clamp(pixels, 1, kMaxPixels);
  FontMetrics m;
  Face* face = FaceFor(style, pixels);
  if (!face) {
    m.advance = [](char32_t) { return 0.0f; };
    return m;
  }
  const FT_Size_Metrics& size = face->face->size->metrics;
  // FreeType counts in 1/64 pixel, so 832 means 13 pixels. Its descender is negative below the
  // baseline and is stored here as a positive depth.
  m.ascender = static_cast<float>(size.ascender) / 64.0f;
  m.descender = -static_cast<float>(size.descender) / 64.0f;
  m.lineHeight = static_cast<float>(size.height) / 64.0f;
  m.advance = [this, style, pixels](char32_t c) { return Glyph(style, pixels, c).advance; };
  m.inkRight = [this, style, pixels](char32_t c) {
    const AtlasGlyph& g = Glyph(style, pixels, c);
    // Glyphs without ink, such as a space, report 0.
    return g.size.x > 0.0f ? g.offset.x + g.size.x : 0.0f;
  };
  return m;
}

// Packs in shelves, left to right and then upwards in v. With shelfX_ at 1000, a glyph 30 wide
// would end at 1030, past 1024, so a new shelf starts one pixel beyond the tallest glyph of the
// current one.
bool FontCache::Place(int width, int height, int* x, int* y) {
  if (width > kAtlasSide || height > kAtlasSide) return false;
  if (shelfX_ + width > kAtlasSide) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > kAtlasSide) return false;
  *x = shelfX_;
  *y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void FontCache::Clear() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// The reference stays valid while other glyphs are added, since map nodes do not move, but Clear
// ends it; copy what must last longer.
const AtlasGlyph& FontCache::Glyph(FontStyle style, int pixels, char32_t code) {
  static const AtlasGlyph blank{};
  pixels = std::clamp(pixels, 1, kMaxPixels);
  const auto key = std::make_tuple(static_cast<int>(style), pixels, code);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Face* face = FaceFor(style, pixels);
  if (!face) return blank;
  FT_UInt index = FT_Get_Char_Index(face->face, code);
  // Characters the face lacks are shown as U+FFFD; if that is missing too, index 0 loads the
  // face's own missing-glyph shape.
  if (index == 0) index = FT_Get_Char_Index(face->face, 0xFFFD);
  if (FT_Load_Glyph(face->face, index, FT_LOAD_RENDER) != 0) return blank;
  const FT_GlyphSlot slot = face->face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  AtlasGlyph glyph;
  glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
  const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  // A space has no bitmap: it is cached with its advance alone and takes no atlas room.
  if (w > 0 && h > 0) {
    int x = 0, y = 0;
    if (!Place(w, h, &x, &y)) {
      if (!warnedFull_) LogWarning("the glyph atlas is full; emptying it and drawing the text again");
      warnedFull_ = true;
      Clear();
      // After Clear the atlas is empty, so this fails only for a glyph larger than the atlas
      // itself.
      if (!Place(w, h, &x, &y)) return blank;
    }
    // White ink with the coverage as alpha, rows turned so that v grows upwards.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
      // FreeType's first row is the top one: with h = 10, row 0 copies source row 9. Rows are
      // pitch bytes apart, which may be more than w.
      const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(h - 1 - row) * bitmap.pitch;
      for (int col = 0; col < w; ++col) {
        std::uint8_t* px = &rgba[(static_cast<std::size_t>(row) * w + col) * 4];
        px[0] = px[1] = px[2] = 255;
        px[3] = src[col];
      }
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // bitmap_top is the height of the top row above the baseline, so a top of 9 with 12 rows puts
    // the lower edge at -3.
    glyph.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.uvMin = {static_cast<float>(x) / kAtlasSide, static_cast<float>(y) / kAtlasSide};
    glyph.uvMax = {static_cast<float>(x + w) / kAtlasSide, static_cast<float>(y + h) / kAtlasSide};
  }
  return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
