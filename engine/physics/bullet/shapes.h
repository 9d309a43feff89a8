#pragma once
// Bullet shapes from the colliders' descriptions.

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/bullet/physics_scene.h"

namespace engine {

// Builds the shape for `shape` at the object's lossy `scale` (absolute values). The shape is
// centred on its own origin: the collider's `center` is applied by whoever places it. On bad
// values the result holds no shape and `error` says what is wrong.
BuiltShape BuildShape(const Collider& collider, const ColliderShape& shape, const glm::vec3& scale, std::string& error);

}  // namespace engine
