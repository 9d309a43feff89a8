// Text layout without drawing: every character is 10 units wide, lines 20 apart.

#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace {

// Ascender and descender add up to the line height, so lines stack without a gap. In a rect 100
// tall the first baseline from the top is 100 - 16 = 84, and the next is 64.
engine::FontMetrics Fixed() {
  engine::FontMetrics m;
  m.ascender = 16.0f;
  m.descender = 4.0f;
  m.lineHeight = 20.0f;
  m.advance = [](char32_t) { return 10.0f; };
  return m;
}

// Gives one entry per line that has glyphs, in glyph order. Only neighbouring glyphs are compared,
// so this relies on a line's glyphs being stored together.
std::vector<float> Baselines(const engine::TextBlock& block) {
  std::vector<float> ys;
  for (const auto& g : block.glyphs) {
    if (ys.empty() || ys.back() != g.pen.y) ys.push_back(g.pen.y);
  }
  return ys;
}

TEST(TextLayoutTest, WrapsBetweenWordsAtTheRectsWidth) {
  const auto block = engine::LayoutText(U"naik bus ke padang", Fixed(), {100, 100}, engine::TextAnchor::UpperLeft, true);
  EXPECT_EQ(block.lines, 2);  // "naik bus" (80) | "ke padang" (90)
  // The text has 18 characters and the 3 spaces produce no glyphs. Index 7 is therefore the k of
  // "ke", the first glyph on the second line.
  ASSERT_EQ(block.glyphs.size(), 15u);
  EXPECT_EQ(block.glyphs[7].code, U'k');
  EXPECT_EQ(block.glyphs[7].pen, glm::vec2(0, 100 - 16 - 20));
}

TEST(TextLayoutTest, BreaksAWordLongerThanTheWidthBetweenCharacters) {
  const auto block = engine::LayoutText(U"abcdefghijkl", Fixed(), {50, 100}, engine::TextAnchor::UpperLeft, true);
  // Five characters fit in 50, so twelve split into 5, 5 and 2.
  EXPECT_EQ(block.lines, 3);
  for (const auto& g : block.glyphs) EXPECT_LE(g.pen.x + 10.0f, 50.0f);
}

TEST(TextLayoutTest, WithoutWrapOnlyNewlinesBreak) {
  // The first line is 110 wide in a rect of 30, yet it stays whole because wrapping is off.
  const auto block = engine::LayoutText(U"a long line\nnext", Fixed(), {30, 100}, engine::TextAnchor::UpperLeft, false);
  EXPECT_EQ(block.lines, 2);
  EXPECT_EQ(Baselines(block), (std::vector<float>{84, 64}));
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockAndEachLine) {
  struct Case {
    engine::TextAnchor anchor;
    float firstX;    // "ab" is 20 wide in a 100-wide rect
    float baseline;  // one line, 20 tall, in a 100-tall rect
  };
  // Centred, x is (100 - 20) / 2 = 40; the line's top is at 60, so its baseline is 60 - 16 = 44.
  // At the bottom the baseline sits one descender up, at 4.
  const Case cases[] = {{engine::TextAnchor::UpperLeft, 0, 84},     {engine::TextAnchor::MiddleCenter, 40, 44},
                        {engine::TextAnchor::LowerRight, 80, 4},    {engine::TextAnchor::UpperRight, 80, 84},
                        {engine::TextAnchor::MiddleLeft, 0, 44},    {engine::TextAnchor::LowerCenter, 40, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    const auto block = engine::LayoutText(U"ab", Fixed(), {100, 100}, c.anchor, true);
    ASSERT_EQ(block.glyphs.size(), 2u);
    EXPECT_EQ(block.glyphs[0].pen, glm::vec2(c.firstX, c.baseline));
  }
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
  // The literal is split because a hex escape takes every hex digit that follows, so the 5 would
  // otherwise join \xA0. The b after \xFF is split off for the same reason.
  EXPECT_EQ(engine::DecodeUtf8("Rp\xC2\xA0" "5"), U"Rp\u00A05");
  EXPECT_EQ(engine::DecodeUtf8("\xE2\x80\x94"), U"\u2014");
  EXPECT_EQ(engine::DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
  // Each byte of a broken sequence becomes its own replacement character, so two bytes give two
  // and the surrogate's three give three.
  EXPECT_EQ(engine::DecodeUtf8("\xE2\x80"), U"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a lone surrogate
}

}  // namespace

namespace {

TEST(TextLayoutTest, InkPastTheLastAdvanceStaysInsideTheWidth) {
  engine::FontMetrics m = Fixed();
  // The ink of f reaches 13 from its pen while its advance stays 10.
  m.inkRight = [](char32_t c) { return c == U'f' ? 13.0f : 10.0f; };  // an overhanging f
  const auto right = engine::LayoutText(U"elf", m, {100, 100}, engine::TextAnchor::UpperRight, false);
  // Right alignment goes by the ink, not the advance: the pen stops at 87 so that the f ends
  // exactly at 100.
  EXPECT_EQ(right.glyphs.back().pen.x, 100 - 13);
  // "aaaaaaaaf" ends at 90 + 3 of ink: too wide for 92, so the f goes to the next line.
  const auto wrapped = engine::LayoutText(U"aaaaaaaaf", m, {92, 100}, engine::TextAnchor::UpperLeft, true);
  EXPECT_EQ(wrapped.lines, 2);
}

}  // namespace
