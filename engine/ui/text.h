#pragma once
// Text: a label drawn in its RectTransform.
//
// fontSize is in canvas units (the canvas scale turns it into pixels). alignment places the
// text block in the rect; with wrap on, lines break at the rect's width, otherwise they run
// past it. Newlines in `text` always break.

#include <array>
#include <string>
#include <utility>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
constexpr auto DescribeEnum(TextAnchor) {
  return std::array{std::pair{"UpperLeft", TextAnchor::UpperLeft},     std::pair{"UpperCenter", TextAnchor::UpperCenter},
                    std::pair{"UpperRight", TextAnchor::UpperRight},   std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
                    std::pair{"MiddleCenter", TextAnchor::MiddleCenter}, std::pair{"MiddleRight", TextAnchor::MiddleRight},
                    std::pair{"LowerLeft", TextAnchor::LowerLeft},     std::pair{"LowerCenter", TextAnchor::LowerCenter},
                    std::pair{"LowerRight", TextAnchor::LowerRight}};
}

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
constexpr auto DescribeEnum(FontStyle) {
  return std::array{std::pair{"Normal", FontStyle::Normal}, std::pair{"Bold", FontStyle::Bold},
                    std::pair{"Italic", FontStyle::Italic}, std::pair{"BoldItalic", FontStyle::BoldItalic}};
}

class Text final : public Graphic {
 public:
  Text() { color = Colour{0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;  // UTF-8
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;

  static void Describe(ClassBuilder<Text>& c);
};

}  // namespace engine
