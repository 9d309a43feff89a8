#pragma once
// TriangleMesh: the geometry of a static mesh collider (roads, ground, ramps), in the object
// space of the collider's object, metres. Shared and immutable once handed to a MeshCollider,
// so copies of a road made by Instantiate share one mesh.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  // Three per triangle; the helpers below wind them so that (b - a) x (c - a) points up.
  std::vector<std::uint32_t> indices;
};

// A flat square grid at y = 0 centred on the origin, `sizeMeters` along X and Z. Large flat
// triangles make Bullet's contacts imprecise, so the ground is cut into cells of about
// `cellMeters`.
std::shared_ptr<const TriangleMesh> FlatGroundMesh(glm::vec2 sizeMeters, float cellMeters = 10.0f);

// An inclined plane `widthMeters` across (X, centred), rising from y = 0 at z = 0 to
// y = `riseMeters` at z = `lengthMeters`. A 10 % slope is RampMesh(w, 100, 10).
std::shared_ptr<const TriangleMesh> RampMesh(float widthMeters, float lengthMeters, float riseMeters,
                                             float cellMeters = 5.0f);

}  // namespace engine
