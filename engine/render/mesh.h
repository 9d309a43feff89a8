#pragma once
// Mesh: triangles on the CPU, in the object's own space, for MeshRenderer to draw.
//
// Winding: seen from outside, a triangle's corners run clockwise in the engine's left-handed
// space (+X right, +Y up, +Z forward), which the renderer culls by. Normals point outwards.
// The renderer uploads a mesh once per revision; bump it after editing the lists.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class PrimitiveShape;

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::uint64_t revision = 1;
};

// The unit primitives described in mesh_renderer.h, built once and shared.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveShape shape);

// A prism: `outline` (a simple polygon in the XY plane, either winding, at least three
// points) extruded `depth` units along Z, centred on z = 0, with both caps. A kerb, a sign, a
// bus's sloped nose. Fewer than three points, or a zero area, gives an empty mesh (logged).
std::shared_ptr<Mesh> MakeExtrusion(const std::vector<glm::vec2>& outline, float depth, std::string name = "Extrusion");

}  // namespace engine
