/*
 * Builds meshes in code: four unit-sized primitives and flat outlines extruded along z. Every
 * shape adds vertices with outward normals first and then passes their indices to AddTriangle,
 * which works out the winding from those normals, so builders need not care about corner order but
 * must get the normals right. PrimitiveMesh shares one constant copy of each primitive, while
 * MakeExtrusion returns a new mesh on each call, using SignedArea and Triangulate for its caps.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds the triangle (a, b, c), flipped when needed so that cross(b - a, c - a) runs along its
// vertices' normals: in this left-handed space that is clockwise seen from outside.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
  const glm::vec3 facing = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
  const bool outward = glm::dot(glm::cross(pb - pa, pc - pa), facing) >= 0.0f;
  mesh.indices.insert(mesh.indices.end(), {a, outward ? b : c, outward ? c : b});
}

std::uint32_t AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  mesh.vertices.push_back({position, normal, uv});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// u and v are half-edges, so the quad spans twice their length. It gets four vertices of its own,
// which keeps the edges between faces hard.
void AddQuad(Mesh& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
  const std::uint32_t a = AddVertex(mesh, centre - u - v, normal, {0, 0});
  const std::uint32_t b = AddVertex(mesh, centre + u - v, normal, {1, 0});
  const std::uint32_t c = AddVertex(mesh, centre + u + v, normal, {1, 1});
  const std::uint32_t d = AddVertex(mesh, centre - u + v, normal, {0, 1});
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

Mesh Cube() {
  Mesh mesh{.name = "Cube"};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      // For axis 0 and side 1 this gives n = (1, 0, 0), u = (0, 0.5, 0) and v = (0, 0, 0.5): the
      // face at x = 0.5.
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      AddQuad(mesh, n * 0.5f, u, v, n);
    }
  }
  return mesh;
}

Mesh Plane() {
  Mesh mesh{.name = "Plane"};
  AddQuad(mesh, glm::vec3(0.0f), {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
  return mesh;
}

// Radius 0.5 and height 1 about the origin. Each segment adds 4 side and 6 cap vertices, so 20
// segments make 200 vertices and 80 triangles.
Mesh Cylinder(int segments = 20) {
  Mesh mesh{.name = "Cylinder"};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    // The directions double as side normals, so neighbouring segments agree at their seam and the
    // side shades as round.
    const glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
    const std::uint32_t a = AddVertex(mesh, d0 * 0.5f + glm::vec3(0, -0.5f, 0), d0, {u0, 0});
    const std::uint32_t b = AddVertex(mesh, d1 * 0.5f + glm::vec3(0, -0.5f, 0), d1, {u1, 0});
    const std::uint32_t c = AddVertex(mesh, d1 * 0.5f + glm::vec3(0, 0.5f, 0), d1, {u1, 1});
    const std::uint32_t d = AddVertex(mesh, d0 * 0.5f + glm::vec3(0, 0.5f, 0), d0, {u0, 1});
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
    for (float y : {-0.5f, 0.5f}) {
      const glm::vec3 n(0, y * 2, 0);
      const std::uint32_t centre = AddVertex(mesh, {0, y, 0}, n, {0.5f, 0.5f});
      const std::uint32_t e0 = AddVertex(mesh, d0 * 0.5f + glm::vec3(0, y, 0), n, glm::vec2(d0.x, d0.z) * 0.5f + 0.5f);
      const std::uint32_t e1 = AddVertex(mesh, d1 * 0.5f + glm::vec3(0, y, 0), n, glm::vec2(d1.x, d1.z) * 0.5f + 0.5f);
      AddTriangle(mesh, centre, e0, e1);
    }
  }
  return mesh;
}

// The last column repeats the first one's positions with u = 1 instead of 0, so a texture closes
// without running backwards. The default makes 13 rows of 21 vertices, 273 in all.
Mesh Sphere(int rings = 12, int segments = 20) {
  Mesh mesh{.name = "Sphere"};
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2 * kPi * s / segments;
      const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      AddVertex(mesh, n * 0.5f, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
    }
  }
  const auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // At the poles a whole row shrinks to one point, so one triangle of each quad there would
      // have no area and is left out.
      if (r > 0) AddTriangle(mesh, at(r, s), at(r + 1, s), at(r, s + 1));
      if (r < rings - 1) AddTriangle(mesh, at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
    }
  }
  return mesh;
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<glm::vec2>& p) {
  float area = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear rules it out.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const auto cross = [](glm::vec2 o, glm::vec2 x, glm::vec2 y) { return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x); };
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; indices into `p`.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<glm::vec2>& p) {
  std::vector<std::size_t> left(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) left[i] = i;
  std::vector<std::array<std::size_t, 3>> triangles;
  // Each pass normally cuts one ear, so n points give n - 2 triangles. An outline that crosses
  // itself may offer no ear; the guard then ends the loop, and the uncut remainder gets no
  // triangles.
  std::size_t guard = 0;
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      const glm::vec2 a = p[ia], b = p[ib], c = p[ic];
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex corner
      bool ear = true;
      for (std::size_t j : left) {
        if (j != ia && j != ib && j != ic && InsideTriangle(p[j], a, b, c)) ear = false;
      }
      if (!ear) continue;
      triangles.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      // The erase has shifted the positions in left, so the search starts over.
      break;
    }
  }
  if (left.size() == 3) triangles.push_back({left[0], left[1], left[2]});
  return triangles;
}

}  // namespace

// The table is built on the first call and indexed by the enum's value, so its order (cube,
// cylinder, sphere, plane) has to match PrimitiveShape.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveShape shape) {
  static const std::array<std::shared_ptr<const Mesh>, 4> meshes = {
      std::make_shared<const Mesh>(Cube()), std::make_shared<const Mesh>(Cylinder()),
      std::make_shared<const Mesh>(Sphere()), std::make_shared<const Mesh>(Plane())};
  return meshes[static_cast<std::size_t>(shape)];
}

std::shared_ptr<Mesh> MakeExtrusion(const std::vector<glm::vec2>& outline, float depth, std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  const float area = outline.size() >= 3 ? SignedArea(outline) : 0.0f;
  // Written as a negated comparison so that a NaN area is refused as well.
  if (!(std::abs(area) > 1e-9f) || !std::isfinite(depth)) {
    LogWarning("MakeExtrusion('" + mesh->name + "'): the outline needs at least three points enclosing an area; the mesh is empty");
    return mesh;
  }
  std::vector<glm::vec2> p = outline;
  // Triangulate and the wall normals below both rely on counter-clockwise order; a clockwise
  // outline is reversed in this copy.
  if (area < 0) std::reverse(p.begin(), p.end());
  const float half = depth * 0.5f;
  for (float z : {-half, half}) {
    const glm::vec3 n(0, 0, z < 0 ? -1.0f : 1.0f);
    // Triangulate counts from 0, so the second cap's indices need shifting past the first cap's
    // vertices.
    const std::uint32_t first = static_cast<std::uint32_t>(mesh->vertices.size());
    // The outline's own coordinates serve as cap texture coordinates, so a texture spans one unit
    // rather than the whole shape.
    for (glm::vec2 q : p) AddVertex(*mesh, {q, z}, n, q);
    for (const auto& t : Triangulate(p)) {
      AddTriangle(*mesh, first + static_cast<std::uint32_t>(t[0]), first + static_cast<std::uint32_t>(t[1]),
                  first + static_cast<std::uint32_t>(t[2]));
    }
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    const glm::vec2 edge = b - a;
    // A repeated point gives an edge without direction, and normalising it would yield NaN.
    if (glm::dot(edge, edge) < 1e-12f) continue;
    const glm::vec3 n = glm::normalize(glm::vec3(edge.y, -edge.x, 0.0f));  // outwards of a CCW outline
    const float len = std::sqrt(glm::dot(edge, edge));
    // Walls share no vertices with the caps or each other, which keeps the edges sharp: a square
    // outline makes 8 cap and 16 wall vertices. Their texture coordinates are in units of length,
    // as on the caps.
    const std::uint32_t v0 = AddVertex(*mesh, {a, -half}, n, {0, 0});
    const std::uint32_t v1 = AddVertex(*mesh, {b, -half}, n, {len, 0});
    const std::uint32_t v2 = AddVertex(*mesh, {b, half}, n, {len, depth});
    const std::uint32_t v3 = AddVertex(*mesh, {a, half}, n, {0, depth});
    AddTriangle(*mesh, v0, v1, v2);
    AddTriangle(*mesh, v0, v2, v3);
  }
  return mesh;
}

}  // namespace engine
