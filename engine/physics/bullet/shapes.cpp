/*
 * Turns a collider's description and its object's scale into a Bullet shape held in a BuiltShape.
 * BuildShape picks a builder by kind; each builder scales the dimensions, checks the scaled
 * values, and on bad ones returns an empty BuiltShape with the reason in `error`. Mesh shapes are
 * the only ones that read outside data, so their BuiltShape also holds the source mesh, the view
 * over its arrays and the edge map.
 */
#include "engine/physics/bullet/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/bullet/convert.h"

namespace engine {
namespace {

// Bullet's default margin; thin shapes get a smaller one so the margin never exceeds them.
constexpr float kDefaultMarginMeters = 0.04f;

// NaN and infinity fail as well as zero and negatives, so one test covers whatever a bad scale or
// size multiplies out to.
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }
bool Positive(const glm::vec3& v) { return Positive(v.x) && Positive(v.y) && Positive(v.z); }

std::string Text(const glm::vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

BuiltShape Box(const ColliderShape& s, const glm::vec3& scale, std::string& error) {
  const glm::vec3 half = 0.5f * s.size * scale;
  if (!Positive(half)) {
    error = "size times scale must be positive and finite, got " + Text(s.size * scale);
    return {};
  }
  auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // A box 1 x 1 x 0.02 has a smallest half extent of 0.01, so its margin is 0.005 rather than
  // 0.04. setMargin takes the margin out of the inner box, so the outer size stays at `half`.
  box->setMargin(std::min(kDefaultMarginMeters, 0.5f * std::min({half.x, half.y, half.z})));
  BuiltShape built;
  built.shape = std::move(box);
  return built;
}

BuiltShape Sphere(const ColliderShape& s, const glm::vec3& scale, std::string& error) {
  // A Bullet sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 1)
  // gives 1.0.
  const float radius = s.radius * std::max({scale.x, scale.y, scale.z});
  if (!Positive(radius)) {
    error = "radius times scale must be positive and finite, got " + std::to_string(radius);
    return {};
  }
  BuiltShape built;
  built.shape = std::make_unique<btSphereShape>(radius);
  return built;
}

BuiltShape Capsule(const ColliderShape& s, const glm::vec3& scale, std::string& error) {
  // The axis doubles as an index into `scale`, so CapsuleAxis has to number X, Y and Z as 0, 1 and
  // 2.
  const int along = static_cast<int>(s.axis);
  // The radius follows the larger of the two scales across the axis. Along Y at scale (1, 2, 3),
  // radius 0.5 and height 2 become 1.5 and 4, which leaves a cylinder of 4 - 3 = 1 between the
  // caps.
  float across = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (i != along) across = std::max(across, scale[i]);
  }
  const float radius = s.radius * across;
  const float height = s.height * scale[along];
  if (!Positive(radius) || !std::isfinite(height)) {
    error = "radius and height times scale must be positive and finite, got radius " + std::to_string(radius) +
            ", height " + std::to_string(height);
    return {};
  }
  // A capsule shorter than its two caps is a sphere.
  const float cylinder = std::max(0.0f, height - 2.0f * radius);
  BuiltShape built;
  if (s.axis == CapsuleAxis::X) built.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
  else if (s.axis == CapsuleAxis::Z) built.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  else built.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
  return built;
}

std::string CheckMesh(const TriangleMesh& mesh) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
    return "the mesh needs three indices per triangle and at least one triangle, got " +
           std::to_string(mesh.indices.size()) + " indices";
  }
  // Bullet counts vertices and triangles in int, so this must pass before Mesh narrows the sizes.
  if (mesh.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      mesh.indices.size() / 3 > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return "the mesh is too large";
  }
  // Bullet does not check indices when it reads the arrays. This also rejects an empty vertex
  // list, since even index 0 is past it, so Mesh can take the address of the first vertex.
  for (std::uint32_t index : mesh.indices) {
    if (index >= mesh.vertices.size()) {
      return "index " + std::to_string(index) + " is past the " + std::to_string(mesh.vertices.size()) + " vertices";
    }
  }
  for (const glm::vec3& v : mesh.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not finite";
  }
  return {};
}

BuiltShape Mesh(const std::shared_ptr<const TriangleMesh>& source, const glm::vec3& scale, std::string& error) {
  if (!source) {
    error = "it has no mesh";
    return {};
  }
  if (!Positive(scale)) {
    error = "its scale must be positive and finite, got " + Text(scale);
    return {};
  }
  error = CheckMesh(*source);
  if (!error.empty()) return {};
  BuiltShape built;
  built.meshSource = source;
  // Bullet reads the mesh in place: glm::vec3 is three packed floats, the indices 32-bit.
  static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar) && sizeof(std::uint32_t) == sizeof(int));
  built.triangles = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(source->indices.size() / 3),
      reinterpret_cast<int*>(const_cast<std::uint32_t*>(source->indices.data())), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(source->vertices.size()), const_cast<btScalar*>(&source->vertices.data()->x),
      static_cast<int>(sizeof(glm::vec3)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true, false);
  // Scaling rebuilds the tree itself; an unscaled mesh builds it here, once either way.
  if (scale == glm::vec3(1.0f)) shape->buildOptimizedBvh();
  else shape->setLocalScaling(bullet::ToBt(scale));
  built.edges = std::make_unique<btTriangleInfoMap>();
  // Neighbouring triangles are found through the shape's own tree and scaled vertices, so this
  // comes after both are set. The shape keeps a plain pointer to the map, which therefore has to
  // live as long as the shape.
  btGenerateInternalEdgeInfo(shape.get(), built.edges.get());
  built.shape = std::move(shape);
  return built;
}

}  // namespace

BuiltShape BuildShape(const Collider& collider, const ColliderShape& shape, const glm::vec3& scale, std::string& error) {
  error.clear();
  switch (shape.kind) {
    case ShapeKind::Box: return Box(shape, scale, error);
    case ShapeKind::Sphere: return Sphere(shape, scale, error);
    case ShapeKind::Capsule: return Capsule(shape, scale, error);
    case ShapeKind::Mesh: break;
  }
  // ColliderShape carries no mesh, so it is taken from the component; a collider of another type
  // ends up with the "no mesh" error.
  const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider);
  return Mesh(meshCollider ? meshCollider->mesh : nullptr, scale, error);
}

}  // namespace engine
