#pragma once
// Closest-hit rays that pass through triggers and one ignored object (a vehicle's own body).

#include <btBulletDynamicsCommon.h>

namespace engine {

// What the wheels cast, several times a step each: nothing more than the filter.
class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), ignore_(ignore) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != ignore_ && object->hasContactResponse();
  }

 private:
  const btCollisionObject* ignore_;
};

// Also remembers which child of a compound it hit, to name the collider.
class SolidRayHitCallback final : public SolidRayCallback {
 public:
  using SolidRayCallback::SolidRayCallback;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound, Bullet reports the child's index as the "triangle" index.
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int childIndex = -1;
};

}  // namespace engine
