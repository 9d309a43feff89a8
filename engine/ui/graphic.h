#pragma once
// Graphic: a UI element that draws something in its RectTransform (Text, Image).
//
// Only graphics are hit by pointers: a pointer event goes to the topmost graphic under the
// pointer whose raycastTarget is on, then up from its object to the first handler. A graphic
// with colour alpha 0 is invisible but still catches pointers; switch raycastTarget off to let
// them through.

#include "engine/core/colour.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Colour color;
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

  void Awake() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  template <class T> static void DescribeGraphic(ClassBuilder<T>& c) {
    c.Field("color", static_cast<Colour T::*>(&Graphic::color))
        .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
  }
};

}  // namespace engine
