#pragma once
// Colliders: the shapes of the physics world. Each collider component sits on its own object, so
// a child collider carries its own tag and name, which is what trigger contacts report.
//
// A collider belongs to the nearest running Rigidbody on its object or an ancestor (see
// attachedRigidbody); all solid colliders of one body form its compound shape. A collider with no
// body is static: it stays where its transform puts it and follows the transform when it moves.
// A trigger (isTrigger) pushes nothing; it reports OnTriggerEnter/Stay/Exit to the components on
// both colliders' objects (and on their rigid bodies' objects) after each physics step, when at
// least one of the two belongs to a rigid body.
//
// Fields may be set any time; the physics system picks changes up at its next step. Sizes are
// in the collider object's space, so they scale with the object's lossy scale.

#include <array>
#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/physics/triangle_mesh.h"

namespace engine {

class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };
enum class CapsuleAxis { X, Y, Z };
constexpr auto DescribeEnum(CapsuleAxis) {
  return std::array{std::pair{"X", CapsuleAxis::X}, std::pair{"Y", CapsuleAxis::Y}, std::pair{"Z", CapsuleAxis::Z}};
}

// What a collider asks the physics world to build; compared step by step to notice edits.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};   // Box: full extents, metres
  float radius = 0.5f;    // Sphere, Capsule, metres
  float height = 2.0f;    // Capsule: end to end, including both caps, metres
  CapsuleAxis axis = CapsuleAxis::Y;
  const TriangleMesh* mesh = nullptr;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset of the shape's centre in the object's space, metres

  // The nearest Rigidbody on this object or an ancestor that is active and enabled, or nullptr.
  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;

  template <class T> static void DescribeCommon(ClassBuilder<T>& c) {
    c.template Field<bool>("isTrigger", &T::isTrigger).template Field<glm::vec3>("center", &T::center);
  }
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};
  ColliderShape shape() const override;
  static void Describe(ClassBuilder<BoxCollider>& c);
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape shape() const override;
  static void Describe(ClassBuilder<SphereCollider>& c);
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleAxis direction = CapsuleAxis::Y;
  ColliderShape shape() const override;
  static void Describe(ClassBuilder<CapsuleCollider>& c);
};

// Static only: a mesh under a dynamic or kinematic body, or a mesh trigger, is refused with a log
// line and takes no part. The mesh is shared, never copied.
class MeshCollider final : public Collider {
 public:
  std::shared_ptr<const TriangleMesh> mesh;
  int triangleCount() const;
  ColliderShape shape() const override;
  static void Describe(ClassBuilder<MeshCollider>& c);
};

}  // namespace engine
