/*
 * Creates an object ready to be drawn; the material reads object.name because the name argument
 * has already been moved from.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

GameObject& CreatePrimitive(std::string name, PrimitiveShape shape, Colour colour, GameObject* parent) {
  GameObject& object = CreateGameObject(std::move(name), parent);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.shape = shape;
  renderer.material = MakeMaterial(object.name, colour);
  return object;
}

}  // namespace engine
