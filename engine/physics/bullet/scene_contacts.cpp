// Trigger contacts: which collider pairs touch after a step, what changed since the last one,
// and the delivery of OnTriggerEnter/Stay/Exit.

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/stand_in_collider.h"

namespace engine {
namespace {

void DeliverSide(GameObject* object, GameObject* bodyObject, TriggerPhase phase, Collider& other) {
  if (object) DeliverTriggerContact(*object, phase, other);
  if (bodyObject && bodyObject != object) DeliverTriggerContact(*bodyObject, phase, other);
}

}  // namespace

ColliderRecord* PhysicsScene::ColliderOf(const btCollisionObject* object, int childIndex) const {
  const auto* owner = static_cast<const CollisionOwner*>(object->getUserPointer());
  if (!owner) return nullptr;
  if (owner->collider) return owner->collider;
  if (!owner->body || childIndex < 0 || childIndex >= static_cast<int>(owner->body->children.size())) return nullptr;
  return owner->body->children[childIndex];
}

void PhysicsScene::CollectContacts() {
  // Bullet's manifolds hold the step's contacts; a pair with a trigger in it is a trigger
  // contact when some point touches or overlaps. For a compound, a point's index names the
  // child, so each of a body's colliders is reported on its own.
  scratch_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      if (point.getDistance() > 0.0f) continue;
      const ColliderRecord* ca = ColliderOf(a, point.m_index0);
      const ColliderRecord* cb = ColliderOf(b, point.m_index1);
      if (!ca || !cb || ca == cb) continue;
      scratch_.push_back(ca->serial < cb->serial ? ContactPair{ca->serial, cb->serial} : ContactPair{cb->serial, ca->serial});
    }
  }
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

  auto was = touching_.begin();
  auto now = scratch_.begin();
  while (was != touching_.end() || now != scratch_.end()) {
    if (now == scratch_.end() || (was != touching_.end() && *was < *now)) {
      events_.push_back({TriggerPhase::Exit, *was++});
    } else if (was == touching_.end() || *now < *was) {
      events_.push_back({TriggerPhase::Enter, *now++});
    } else {
      events_.push_back({TriggerPhase::Stay, *now++});
      ++was;
    }
  }
  touching_.swap(scratch_);
}

PhysicsScene::ContactSide PhysicsScene::Snapshot(const ColliderRecord& record) const {
  Collider& collider = *record.collider;
  ContactSide side;
  side.collider = Ref<Collider>(collider);
  side.tag = collider.gameObject().tag;
  side.name = collider.gameObject().name;
  side.object = Ref<GameObject>(&collider.gameObject());
  if (record.body) side.bodyObject = Ref<GameObject>(&record.body->rigidbody->gameObject());
  return side;
}

void PhysicsScene::ForgetContacts(const ColliderRecord& record) {
  // The collider is leaving while its object still stands: keep enough of both sides to tell
  // them apart after it is gone.
  for (const ContactPair& pair : touching_) {
    if (pair.a != record.serial && pair.b != record.serial) continue;
    auto a = colliderBySerial_.find(pair.a);
    auto b = colliderBySerial_.find(pair.b);
    if (a == colliderBySerial_.end() || b == colliderBySerial_.end()) continue;
    pendingExits_.push_back({Snapshot(*a->second), Snapshot(*b->second)});
  }
  std::erase_if(touching_, [&](const ContactPair& pair) { return pair.a == record.serial || pair.b == record.serial; });
}

void PhysicsScene::DeliverContacts() {
  std::vector<PendingExit> exits;
  exits.swap(pendingExits_);
  for (const PendingExit& exit : exits) DeliverPendingExit(exit);
  delivering_.swap(events_);
  for (const ContactEvent& event : delivering_) DeliverEvent(event);
  delivering_.clear();
}

void PhysicsScene::DeliverEvent(const ContactEvent& event) {
  // Callbacks may disable or destroy either collider; a record gone by now means its exit is
  // already queued, so the event is dropped. Objects and components stay in memory until the
  // end of the frame, so the pointers taken here outlive the callbacks.
  auto a = colliderBySerial_.find(event.pair.a);
  auto b = colliderBySerial_.find(event.pair.b);
  if (a == colliderBySerial_.end() || b == colliderBySerial_.end()) return;
  Collider& colliderA = *a->second->collider;
  Collider& colliderB = *b->second->collider;
  GameObject* bodyA = a->second->body ? &a->second->body->rigidbody->gameObject() : nullptr;
  GameObject* bodyB = b->second->body ? &b->second->body->rigidbody->gameObject() : nullptr;
  DeliverSide(&colliderA.gameObject(), bodyA, event.phase, colliderB);
  DeliverSide(&colliderB.gameObject(), bodyB, event.phase, colliderA);
}

void PhysicsScene::DeliverPendingExit(const PendingExit& exit) {
  std::optional<StandInCollider> standInA, standInB;
  auto colliderOf = [](const ContactSide& side, std::optional<StandInCollider>& standIn) -> Collider& {
    if (Collider* live = side.collider.get()) return *live;
    standIn.emplace(side.tag, side.name);
    return standIn->collider();
  };
  Collider& colliderA = colliderOf(exit.a, standInA);
  Collider& colliderB = colliderOf(exit.b, standInB);
  DeliverSide(exit.a.object.get(), exit.a.bodyObject.get(), TriggerPhase::Exit, colliderB);
  DeliverSide(exit.b.object.get(), exit.b.bodyObject.get(), TriggerPhase::Exit, colliderA);
}

}  // namespace engine
