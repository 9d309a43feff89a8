#pragma once
// Keeps an outside view above the ground. The ground is the nearest solid surface straight
// below the camera, found by a ray cast down from above both the camera and the target (so a
// camera that has sunk into a slope still finds the slope's top). The bus itself is never
// taken for ground. Without a physics world, or with nothing below, the ground is taken to be
// level with the bus's own origin, which sits on the road.

#include <glm/glm.hpp>

#include "engine/core/transform.h"

namespace lintas {

// The height of the ground under `point`; `target` is what the camera looks at (a point on the
// bus, or the bus), or null.
float GroundHeightBelow(glm::vec3 point, const engine::Transform* target);

// `position` raised, if need be, to `clearance` metres above the ground below it.
glm::vec3 KeepAboveGround(glm::vec3 position, const engine::Transform* target, float clearance);

}  // namespace lintas
