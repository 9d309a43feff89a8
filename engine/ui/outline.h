#pragma once
// Outline: draws the Graphic on the same object again behind itself, shifted by
// effectDistance (canvas units) in the four diagonal directions, in effectColor. With
// useGraphicAlpha the outline's alpha is multiplied by the graphic's.

#include <glm/vec2.hpp>

#include "engine/core/colour.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class Outline final : public Component {
 public:
  Colour effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;

  static void Describe(ClassBuilder<Outline>& c) {
    c.Field("effectColor", &Outline::effectColor)
        .Field("effectDistance", &Outline::effectDistance)
        .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
  }
};

}  // namespace engine
