/*
 * Connects collider components to the physics scene and turns their fields into shape
 * descriptions. Enabling a collider adds it to the active scene and disabling removes it; with no
 * scene, both do nothing more. Each shape() builds a new ColliderShape by value, sets what its
 * kind uses and leaves the rest at the defaults, so an edit shows as a difference between two
 * results.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled or inactive body does not end the walk, so the collider can fall to a running body
  // higher up.
  for (const GameObject* at = &gameObject(); at; at = at->parent()) {
    Rigidbody* body = at->GetComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsScene* scene = ActivePhysicsScene(true)) scene->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsScene* scene = ActivePhysicsScene(false)) scene->Remove(*this);
}

ColliderShape BoxCollider::shape() const { return {.kind = ShapeKind::Box, .center = center, .size = size}; }

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
  DescribeCommon(c);
  c.Field("size", &BoxCollider::size);
}

ColliderShape SphereCollider::shape() const { return {.kind = ShapeKind::Sphere, .center = center, .radius = radius}; }

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) {
  DescribeCommon(c);
  c.Field("radius", &SphereCollider::radius);
}

ColliderShape CapsuleCollider::shape() const {
  return {.kind = ShapeKind::Capsule, .center = center, .radius = radius, .height = height, .axis = direction};
}

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
  DescribeCommon(c);
  c.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height).Field("direction", &CapsuleCollider::direction);
}

// The shape borrows the mesh, so it must not outlive the collider's hold on it, and shapes compare
// meshes by address, not contents.
ColliderShape MeshCollider::shape() const { return {.kind = ShapeKind::Mesh, .center = center, .mesh = mesh.get()}; }

void MeshCollider::Describe(ClassBuilder<MeshCollider>& c) {
  DescribeCommon(c);
  c.Property("triangleCount", &MeshCollider::triangleCount);
}

int MeshCollider::triangleCount() const { return mesh ? static_cast<int>(mesh->indices.size() / 3) : 0; }

}  // namespace engine
