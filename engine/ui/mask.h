#pragma once
// Mask: everything below this object is drawn and hit only inside this object's rect (and
// inside every mask above it). The rect is the clip shape whether or not the object's own
// graphic is drawn (showMaskGraphic); that graphic is clipped only by the masks above it.

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class Mask final : public Component {
 public:
  bool showMaskGraphic = true;

  static void Describe(ClassBuilder<Mask>& c) { c.Field("showMaskGraphic", &Mask::showMaskGraphic); }
};

}  // namespace engine
