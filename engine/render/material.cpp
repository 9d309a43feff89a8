/*
 * Builds a shared Material from a name and colour, leaving texture and emission at their defaults.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> MakeMaterial(std::string name, Colour color) {
  auto material = std::make_shared<Material>();
  material->name = std::move(name);
  material->color = color;
  return material;
}

}  // namespace engine
