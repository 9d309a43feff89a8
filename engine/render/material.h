#pragma once
// Material: how a surface looks. Shared by shared_ptr, so changing a material changes every
// renderer that uses it (a bus body's picture, a lamp's glow); copy it first for a one-off.

#include <memory>
#include <string>

#include "engine/core/colour.h"
#include "engine/image/texture2d.h"

namespace engine {

struct Material {
  std::string name;
  Colour color{1.0f, 1.0f, 1.0f, 1.0f};
  std::shared_ptr<Texture2D> mainTexture;  // none: plain colour
  // Light the surface gives off itself (indicators, brake lights, lit windows).
  Colour emissionColor{0.0f, 0.0f, 0.0f, 1.0f};
};

std::shared_ptr<Material> MakeMaterial(std::string name, Colour color);

}  // namespace engine
