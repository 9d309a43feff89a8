#pragma once
// Text layout: where each character of a label goes, without drawing anything.
//
// Units are whatever the metrics are given in (the renderer uses screen pixels). The rect's
// origin is its lower-left corner, y up; a glyph's `pen` is its baseline origin. Lines break
// at '\n' always, and with `wrap` between words (at spaces) when the next word would pass the
// width; a single word longer than the width is broken between characters. The block of lines
// is placed vertically by the alignment's row, each line horizontally by its column. Lines
// that do not fit the rect's height still run past it (overflow), as labels do.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/text.h"

namespace engine {

// UTF-8 to code points; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

struct FontMetrics {
  float ascender = 0.8f;   // baseline to the top of the line
  float descender = 0.2f;  // baseline to the bottom (positive)
  float lineHeight = 1.2f;
  std::function<float(char32_t)> advance;  // pen advance of one character
  // How far right of the pen the character's ink reaches, when that can pass its advance
  // (an italic, a round letter's overshoot); none: the advance. Keeps a line's last ink
  // inside the width it is fitted or aligned to.
  std::function<float(char32_t)> inkRight;
};

struct LaidGlyph {
  char32_t code = 0;
  glm::vec2 pen{0.0f};
};

struct TextBlock {
  std::vector<LaidGlyph> glyphs;  // spaces and line breaks left out
  int lines = 0;
};

TextBlock LayoutText(std::u32string_view text, const FontMetrics& metrics, glm::vec2 rectSize, TextAnchor alignment,
                     bool wrap);

}  // namespace engine
