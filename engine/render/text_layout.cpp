/*
 * Turns UTF-8 into code points and works out where each character of a label goes inside its rect.
 * LayoutText splits the text at line feeds, has Wrap break the paragraphs to the rect's width or
 * keeps them whole, then walks the gathered lines to set baselines and pens from the alignment.
 * Line holds views into the caller's text, which must stay alive during the call; the returned
 * block copies what it needs. Measuring goes through the FontMetrics callbacks, so advance must be
 * set before text is laid out.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

struct Line {
  std::u32string_view text;
  float width = 0.0f;
};

// The width a character needs at the end of a line.
float Extent(char32_t c, const FontMetrics& m) {
  const float advance = m.advance(c);
  return m.inkRight ? std::max(advance, m.inkRight(c)) : advance;
}

float Width(std::u32string_view text, const FontMetrics& m) {
  float width = 0.0f;
  for (char32_t c : text) width += m.advance(c);
  // Only the last character swaps its advance for its ink extent; inside the line, ink may lean
  // over the next character.
  if (!text.empty()) width += Extent(text.back(), m) - m.advance(text.back());
  return width;
}

// Greedy filling of one paragraph (no '\n' inside) into lines of at most `limit`.
void Wrap(std::u32string_view paragraph, const FontMetrics& m, float limit, std::vector<Line>& out) {
  std::size_t start = 0;
  while (true) {
    // Skip the spaces a wrapped line starts with.
    if (!out.empty() && start > 0) {
      while (start < paragraph.size() && paragraph[start] == U' ') ++start;
    }
    std::size_t end = start, lastBreak = std::u32string_view::npos;
    float width = 0.0f;
    while (end < paragraph.size()) {
      const float reach = width + Extent(paragraph[end], m);
      // A line takes at least one character, even one wider than the limit, or the loop would not
      // advance. Spaces may run past the limit because they are trimmed below, and the small
      // tolerance absorbs rounding.
      if (reach > limit + 1e-3f && end > start && paragraph[end] != U' ') break;
      if (paragraph[end] == U' ') lastBreak = end;
      width += m.advance(paragraph[end]);
      ++end;
    }
    if (end >= paragraph.size()) {
      const std::u32string_view rest = paragraph.substr(start);
      out.push_back({rest, Width(rest, m)});
      return;
    }
    // With advances of 1 and a limit of 5, "ab cdef" stops at 'e' (reach 6) and is cut at the
    // space, giving "ab" and "cdef". Without a space after the line's start, the cut falls between
    // characters.
    const std::size_t cut = lastBreak != std::u32string_view::npos && lastBreak > start ? lastBreak : end;
    std::u32string_view line = paragraph.substr(start, cut - start);
    while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
    out.push_back({line, Width(line, m)});
    start = cut;
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<std::uint8_t>(utf8[i]);
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
    char32_t code = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
    // The last continuation byte must lie inside the input, so a sequence cut off at the end fails
    // here before the loop reads past it.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      else code = (code << 6) | (next & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are not valid code points, even when the byte pattern
    // is well formed.
    if (ok && (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Step over one byte only, so decoding picks up again at the next possible lead byte.
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

TextBlock LayoutText(std::u32string_view text, const FontMetrics& m, glm::vec2 rectSize, TextAnchor alignment,
                     bool wrap) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // The <= lets an empty text, or one ending in a line feed, yield a last empty line. So lines has
  // at least one entry and size() - 1 below cannot wrap around.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    const std::u32string_view paragraph = text.substr(start, end - start);
    if (wrap && rectSize.x > 0.0f) {
      std::vector<Line> wrapped;
      Wrap(paragraph, m, rectSize.x, wrapped);
      lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    } else {
      lines.push_back({paragraph, Width(paragraph, m)});
    }
    start = end + 1;
  }

  const int index = static_cast<int>(alignment);
  const int row = index / 3, column = index % 3;  // row 0 upper .. 2 lower; column 0 left .. 2 right
  const float blockHeight = m.lineHeight * static_cast<float>(lines.size() - 1) + m.ascender + m.descender;
  // With ascender 0.8, descender 0.2 and line height 1.2, two lines are 2.2 high. In a rect 4 high
  // the middle row puts the top at 3.1, leaving 0.9 free above and below.
  const float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + blockHeight) * 0.5f : blockHeight;
  TextBlock block;
  block.lines = static_cast<int>(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const float baseline = top - m.ascender - m.lineHeight * static_cast<float>(l);
    float x = column == 0 ? 0.0f : column == 1 ? (rectSize.x - lines[l].width) * 0.5f : rectSize.x - lines[l].width;
    for (char32_t c : lines[l].text) {
      if (c != U' ' && c != U'\t' && c != U'\r') block.glyphs.push_back({c, {x, baseline}});
      x += m.advance(c);
    }
  }
  return block;
}

}  // namespace engine
