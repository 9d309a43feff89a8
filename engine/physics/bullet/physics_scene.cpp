/*
 * Mirrors the engine's colliders, rigid bodies and vehicles into a Bullet world, steps it and
 * writes the results back to the transforms. Adding a component only registers it; the Sync at the
 * start of the next step creates or updates the Bullet objects. Solid colliders under a Rigidbody
 * become children of that body's compound shape, while triggers and static solids get objects of
 * their own. Changes are found by comparing the components with values kept in the records. Bullet
 * holds raw pointers to shapes and objects, which dictates the order in which things are detached
 * and freed.
 */
#include "engine/physics/bullet/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/shapes.h"
#include "engine/physics/bullet/solid_ray.h"
#include "engine/physics/bullet/vehicle_rig.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"

namespace engine {
namespace {

// A pair meets only if each side's group is in the other's mask. Static objects accept just the
// body group, so two of them are never paired, while a body meets both kinds.
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kBodyMask = kBodyGroup | kStaticGroup;
constexpr int kStaticMask = kBodyGroup;
// A body slower than this for two seconds sleeps until something wakes it. Bullet's own
// thresholds (0.8 m/s, 1 rad/s) stop a slowly rolling body mid-roll; much lower ones keep a box
// on a triangle floor rocking by fractions of a millimetre for good.
constexpr float kSleepMps = 0.1f;
constexpr float kSleepRadiansPerSecond = 0.1f;

std::string Named(const Component& c) { return c.classInfo().name() + " on '" + c.gameObject().name + "'"; }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet scales velocity by (1 - damping)^dt each step; this makes the decay exp(-drag * t).
float DampingFromDrag(float drag) {
  // Solving (1 - damping)^dt = exp(-drag * dt) gives damping = 1 - exp(-drag). A drag of 1 gives
  // about 0.632, and a step of 0.02 s then keeps 0.368^0.02, about 0.98, of the velocity.
  if (!std::isfinite(drag) || drag <= 0.0f) return 0.0f;
  return 1.0f - std::exp(-drag);
}

// The user pointer names either a body or a single collider. A collider's own object leads to the
// body that carries it, or to null when it is static.
BodyRecord* BodyOfOwner(const btCollisionObject* object) {
  const auto* owner = static_cast<const CollisionOwner*>(object->getUserPointer());
  if (!owner) return nullptr;
  return owner->body ? owner->body : owner->collider ? owner->collider->body : nullptr;
}

// Group and mask as Bullet does, plus: nothing of one body meets the rest of that body.
struct OverlapFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
      return false;
    }
    // Without this a trigger carried by a body would overlap that body's own solids. Null stands
    // for "no body", so two objects without one are not mistaken for parts of the same body.
    const BodyRecord* bodyA = BodyOfOwner(static_cast<const btCollisionObject*>(a->m_clientObject));
    return !bodyA || bodyA != BodyOfOwner(static_cast<const btCollisionObject*>(b->m_clientObject));
  }
};

OverlapFilter gOverlapFilter;

// Called for contacts with objects flagged CF_CUSTOM_MATERIAL_CALLBACK (the meshes): turns the
// normal of a contact on an inner edge to the face's. Bullet looks only at the triangle side.
bool SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                     const btCollisionObjectWrapper* b, int partB, int indexB) {
  btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
  btAdjustInternalEdgeContacts(point, a, b, partA, indexA);
  return false;
}

}  // namespace

PhysicsScene::PhysicsScene(const PhysicsDesc& desc)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                      configuration_.get())) {
  // A non-finite gravity would spread into the velocities of the dynamic bodies, so the default
  // replaces it.
  world_->setGravity(bullet::ToBt(Finite(desc.gravity) ? desc.gravity : glm::vec3(0.0f, -9.81f, 0.0f)));
  // Static objects are moved only here, which updates their bounds; the rest Bullet updates.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(&gOverlapFilter);
  // Bullet has one such hook for the whole process, not one per world. Scenes can share it because
  // the function keeps no state.
  gContactAddedCallback = SmoothMeshEdges;
}

PhysicsScene::~PhysicsScene() {
  // Vehicles go first because they were built on the world and the bodies. Objects then leave the
  // world before the records that own them and their shapes are freed.
  for (auto& body : bodies_) body->vehicle.reset();
  for (auto& collider : colliders_) DropOwnObject(*collider);
  for (auto& body : bodies_) {
    if (body->inWorld) world_->removeRigidBody(body->body.get());
  }
  colliders_.clear();
  bodies_.clear();
}

// ---- registration ----

void PhysicsScene::Add(Collider& collider) {
  if (colliderOf_.contains(&collider)) return;
  // Records sit on the heap so that their addresses survive growth of the vector: the maps, the
  // bodies' lists and Bullet's user pointers refer to them by raw pointer.
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  // Colliders and bodies draw from one counter, so a serial is not handed out again after its
  // owner is removed, unlike an address.
  record->serial = ++nextSerial_;
  record->owner.collider = record.get();
  colliderOf_[&collider] = record.get();
  colliderBySerial_[record->serial] = record.get();
  colliders_.push_back(std::move(record));
}

void PhysicsScene::Remove(Collider& collider) {
  auto found = colliderOf_.find(&collider);
  if (found == colliderOf_.end()) return;
  ColliderRecord& record = *found->second;
  ForgetContacts(record);
  // Read before Detach, which clears record.body; it is needed below to rebuild the compound
  // without this collider.
  BodyRecord* body = record.body;
  Detach(record);
  DropOwnObject(record);
  // The compound must not keep the shape that is about to be freed.
  if (body && body->compoundDirty && body->body) Reinsert(*body);
  colliderBySerial_.erase(record.serial);
  colliderOf_.erase(found);
  std::erase_if(colliders_, [&](const auto& r) { return r.get() == &record; });
}

void PhysicsScene::Add(Rigidbody& rigidbody) {
  if (bodyOf_.contains(&rigidbody)) return;
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rigidbody;
  record->serial = ++nextSerial_;
  record->owner.body = record.get();
  bodyOf_[&rigidbody] = record.get();
  bodies_.push_back(std::move(record));
  // The new body may be the nearest one for colliders below it, so the next Sync makes every
  // collider search its ancestors again.
  ownersDirty_ = true;
  // Makes SyncVehicles look up the bodies afresh, so a controller that had no Rigidbody can find
  // this one.
  for (VehicleEntry& vehicle : vehicles_) vehicle.body = nullptr;
}

void PhysicsScene::Remove(Rigidbody& rigidbody) {
  auto found = bodyOf_.find(&rigidbody);
  if (found == bodyOf_.end()) return;
  BodyRecord& record = *found->second;
  for (auto& collider : colliders_) {
    // The body's colliders come loose here. The next Sync builds them again, under the next
    // registered Rigidbody up the hierarchy or, if there is none, as static objects.
    if (collider->body != &record) continue;
    Detach(*collider);
    DropOwnObject(*collider);
  }
  // The rig was built on this btRigidBody, so it must go before the body is freed.
  record.vehicle.reset();
  for (VehicleEntry& vehicle : vehicles_) {
    if (vehicle.body == &record) vehicle.body = nullptr;
  }
  if (record.inWorld) world_->removeRigidBody(record.body.get());
  bodyOf_.erase(found);
  std::erase_if(bodies_, [&](const auto& r) { return r.get() == &record; });
  ownersDirty_ = true;
}

void PhysicsScene::Add(VehicleController& vehicle) {
  for (const VehicleEntry& entry : vehicles_) {
    if (entry.controller == &vehicle) return;
  }
  // The body is looked up at the next Sync, so a controller may be added before its Rigidbody.
  vehicles_.push_back({&vehicle, nullptr});
}

void PhysicsScene::Remove(VehicleController& vehicle) {
  std::erase_if(vehicles_, [&](const VehicleEntry& entry) { return entry.controller == &vehicle; });
  // Clearing vehicleController frees the body for another controller: one refused earlier, if
  // still registered, takes over at the next Sync.
  for (auto& body : bodies_) {
    if (body->vehicleController != &vehicle) continue;
    body->vehicle.reset();
    body->vehicleController = nullptr;
  }
}

// Null and unregistered rigidbodies both give null, so the result of GetComponent can be passed
// straight in.
BodyRecord* PhysicsScene::BodyOf(const Rigidbody* rigidbody) const {
  auto found = bodyOf_.find(rigidbody);
  return found == bodyOf_.end() ? nullptr : found->second;
}

// ---- the step ----

void PhysicsScene::Step(float seconds) {
  // Sync comes first so that the step sees what was edited since the last one. WriteBack precedes
  // AfterStep and CollectContacts, so both run with the transforms already at their new poses.
  Sync();
  for (auto& body : bodies_) {
    if (body->vehicle && body->inWorld) body->vehicle->BeforeStep(seconds, body->kinematic);
  }
  // A zero maximum of substeps makes Bullet take exactly one step of `seconds`.
  world_->stepSimulation(seconds, 0);
  WriteBack();
  for (auto& body : bodies_) {
    if (body->vehicle && body->inWorld) body->vehicle->AfterStep();
  }
  CollectContacts();
}

void PhysicsScene::Sync() {
  if (ownersDirty_) {
    for (auto& collider : colliders_) collider->resolved = false;
    ownersDirty_ = false;
  }
  // SyncCollider fills the bodies' solids and marks compounds dirty; SyncBody then rebuilds a
  // dirty compound once, however many of its colliders changed. SyncVehicles comes last because it
  // needs the btRigidBody that SyncBody creates.
  for (auto& collider : colliders_) SyncCollider(*collider);
  for (auto& body : bodies_) SyncBody(*body);
  SyncVehicles();
}

bool PhysicsScene::ChainChanged(const ColliderRecord& record) const {
  // Compares the ancestors with those seen by Resolve, by address only, so a stored object that
  // has since been destroyed is not read. If the chain got shorter, `at` becomes null, differs
  // from the next stored pointer and returns before it is dereferenced; a longer chain is caught
  // by the last line.
  const GameObject* at = &record.collider->gameObject();
  for (const GameObject* expected : record.chain) {
    if (at != expected) return true;
    at = at->parent();
  }
  return at != nullptr;
}

void PhysicsScene::Resolve(ColliderRecord& record) {
  // The nearest registered Rigidbody wins, starting with the collider's own object. The walk goes
  // on to the root even after a find, because ChainChanged needs the whole chain.
  BodyRecord* found = nullptr;
  record.chain.clear();
  for (const GameObject* at = &record.collider->gameObject(); at; at = at->parent()) {
    record.chain.push_back(at);
    if (!found) found = BodyOf(at->GetComponent<Rigidbody>());
  }
  if (found != record.body) {
    Detach(record);
    record.body = found;
  }
  record.resolved = true;
}

void PhysicsScene::Detach(ColliderRecord& record) {
  BodyRecord* body = record.body;
  if (!body) return;
  if (record.childIndex >= 0) {
    // The old compound reads the shape until it is rebuilt.
    body->retired.push_back(std::move(record.bullet));
    // Nulled rather than erased, so the other entries keep the positions that match the child
    // indices of the compound still in use.
    for (ColliderRecord*& child : body->children) {
      if (child == &record) child = nullptr;
    }
  }
  // Only the loss of a solid dirties the compound; triggers are not part of it.
  if (std::erase(body->solids, &record) > 0) body->compoundDirty = true;
  std::erase(body->triggers, &record);
  record.body = nullptr;
  record.childIndex = -1;
  record.resolved = false;
  // Makes the next SyncCollider build again even if pose and shape have not changed.
  record.built = false;
}

void PhysicsScene::SyncCollider(ColliderRecord& record) {
  Collider& collider = *record.collider;
  if (!record.resolved || ChainChanged(record)) Resolve(record);
  // Most colliders stand still: an unchanged pose needs no checking or placing.
  const Pose pose = WorldPose(collider.transform());
  // poseValid is false before the first placing and after a bad pose, so the next finite pose
  // counts as a move even if it equals the stored one.
  const bool moved = !record.poseValid || pose != record.objectPose;
  if (moved && !pose.IsFinite()) {
    if (record.poseValid) LogError(Named(collider) + ": its transform is not finite; the collider stays where it was");
    // Also keeps the error from being logged again on each following step.
    record.poseValid = false;
    return;
  }
  const ColliderShape shape = collider.shape();
  // Shapes take sizes without sign, so flipping a scale from 1 to -1 alone causes no rebuild.
  const glm::vec3 scale = glm::abs(pose.scale);
  const bool rebuild =
      !record.built || shape != record.shape || collider.isTrigger != record.isTrigger || scale != record.scale;
  if (!moved && !rebuild) return;
  record.objectPose = pose;
  record.worldPose = {pose.TransformPoint(shape.center), pose.rotation};
  record.poseValid = true;
  if (rebuild) BuildCollider(record, shape, collider.isTrigger, scale);
  // Solids of a body have no object of their own, so for them only worldPose is refreshed here;
  // SyncBody places them inside the compound.
  if (record.object && record.worldPose != record.placed) {
    record.object->setWorldTransform(bullet::ToBt(record.worldPose));
    world_->updateSingleAabb(record.object.get());
    record.placed = record.worldPose;
  }
}

void PhysicsScene::BuildCollider(ColliderRecord& record, const ColliderShape& shape, bool isTrigger,
                                 const glm::vec3& scale) {
  // Detach clears body and resolved, but the collider still belongs to the same body, so both are
  // put back after it.
  BodyRecord* body = record.body;
  Detach(record);
  record.body = body;
  record.resolved = true;
  // The object goes before record.bullet is reset below, since it points at that shape.
  DropOwnObject(record);
  // Set even if the shape is refused below, so the error is logged once and not on every step; a
  // change of shape, trigger flag or scale tries again.
  record.built = true;
  record.shape = shape;
  record.isTrigger = isTrigger;
  record.scale = scale;
  record.bullet = {};

  const Collider& collider = *record.collider;
  std::string error;
  if (shape.kind == ShapeKind::Mesh && isTrigger) {
    error = "a mesh cannot be a trigger; use a box, sphere or capsule";
  } else if (shape.kind == ShapeKind::Mesh && body) {
    error = "a mesh can only be static; it must not sit under a Rigidbody ('" + body->rigidbody->gameObject().name + "')";
  } else {
    record.bullet = BuildShape(collider, shape, scale, error);
  }
  if (!error.empty()) LogError(Named(collider) + ": " + error + "; it takes no part until that is fixed");
  if (!record.bullet.shape) return;

  // Solids of a body share one rigid body, whose compound SyncBody rebuilds later in this Sync. A
  // trigger cannot join it, because the flag that turns off contact response applies to a whole
  // object.
  if (body && !isTrigger) {
    body->solids.push_back(&record);
    body->compoundDirty = true;
    return;
  }
  if (body) body->triggers.push_back(&record);
  MakeOwnObject(record);
}

void PhysicsScene::MakeOwnObject(ColliderRecord& record) {
  // Solids with a body never get here, so a carried object is a trigger. It joins the body group
  // and can therefore meet static colliders as well as other bodies.
  const bool carried = record.body != nullptr;
  const int group = carried ? kBodyGroup : kStaticGroup;
  const int mask = carried ? kBodyMask : kStaticMask;
  if (record.isTrigger) {
    record.object = std::make_unique<btCollisionObject>();
    record.object->setCollisionShape(record.bullet.shape.get());
    record.object->setCollisionFlags(record.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    // Static solids are rigid bodies of no mass: the raycast vehicle drives only on rigid bodies.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, record.bullet.shape.get());
    record.object = std::make_unique<btRigidBody>(info);
  }
  record.object->setUserPointer(&record.owner);
  if (record.bullet.edges) {
    record.object->setCollisionFlags(record.object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  }
  record.object->setWorldTransform(bullet::ToBt(record.worldPose));
  record.placed = record.worldPose;
  if (auto* rigid = btRigidBody::upcast(record.object.get())) world_->addRigidBody(rigid, group, mask);
  else world_->addCollisionObject(record.object.get(), group, mask);
  // A trigger must keep looking even when everything around it sleeps.
  if (record.isTrigger) record.object->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsScene::DropOwnObject(ColliderRecord& record) {
  if (!record.object) return;
  // Bullet's dynamics world also takes rigid bodies through this call, so it serves triggers and
  // static solids alike.
  world_->removeCollisionObject(record.object.get());
  record.object.reset();
}

void PhysicsScene::SyncBody(BodyRecord& record) {
  Rigidbody& rigidbody = *record.rigidbody;
  // Brings the Bullet body in line with its Rigidbody, creating it on the first finite pose. The
  // colliders must be synced before, as their solids list and poses are read here.
  const Pose pose = WorldPose(rigidbody.transform());
  if (!pose.IsFinite()) {
    if (!record.warnedPose) LogError(Named(rigidbody) + ": its transform is not finite; the body stays where it was");
    record.warnedPose = true;
    return;
  }
  record.warnedPose = false;

  float mass = rigidbody.mass;
  if (!std::isfinite(mass) || mass <= 0.0f) {
    if (!record.warnedMass) {
      LogError(Named(rigidbody) + ": mass must be positive, got " + std::to_string(mass) + "; keeping " +
               std::to_string(record.mass) + " kg");
    }
    record.warnedMass = true;
    // The last accepted mass stays in force, and the flag limits the log to one line until a valid
    // mass is seen.
    mass = record.mass;
  } else {
    record.warnedMass = false;
  }
  const glm::vec3 centerOfMass = Finite(rigidbody.centerOfMass) ? rigidbody.centerOfMass : record.centerOfMass;
  // Bullet puts a body's origin at its centre of mass, so the body is placed there and not at the
  // object's position. WriteBack does the reverse.
  const RigidPose massPose{pose.TransformPoint(centerOfMass), pose.rotation};

  bool reinsert = false;
  if (!record.body) {
    // Bullet needs a shape even for a body without colliders. This empty one serves until
    // Reinsert, later in this call, builds the real compound.
    record.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.compound.get());
    record.body = std::make_unique<btRigidBody>(info);
    record.body->setUserPointer(&record.owner);
    record.body->setSleepingThresholds(kSleepMps, kSleepRadiansPerSecond);
    record.body->setWorldTransform(bullet::ToBt(massPose));
    record.body->setInterpolationWorldTransform(bullet::ToBt(massPose));
    record.written = pose;
    record.mass = mass;
    record.centerOfMass = centerOfMass;
    record.kinematic = rigidbody.isKinematic;
    record.compoundDirty = true;
    // No drag of zero or more equals -1, so the damping is set on the first pass.
    record.drag = record.angularDrag = -1.0f;
    reinsert = true;
  }
  if (mass != record.mass) {
    record.mass = mass;
    // Bullet stores gravity as a force worked out from the mass when the body is added, so a new
    // mass needs a new insertion.
    reinsert = true;
  }
  const bool centerOfMassMoved = centerOfMass != record.centerOfMass;
  if (centerOfMassMoved) {
    record.centerOfMass = centerOfMass;
    record.compoundDirty = true;
    // Its wheels hang from the centre of mass: build it again.
    record.vehicle.reset();
    record.vehicleController = nullptr;
  }
  const bool kinematicChanged = rigidbody.isKinematic != record.kinematic;
  if (kinematicChanged) {
    record.kinematic = rigidbody.isKinematic;
    reinsert = true;
  }

  bool childMoved = false;
  for (ColliderRecord* solid : record.solids) {
    if (!solid->poseValid) continue;
    // From the local fields, not the world poses, so the child does not wobble by rounding as
    // the body turns.
    RigidPose local = PoseInAncestor(solid->collider->transform(), rigidbody.gameObject(), solid->shape.center);
    // From the body's local space to an offset from the centre of mass in world units. With scale
    // 2, centre of mass (0, 0.5, 0) and a collider at (0, 1, 0), the child sits at (0, 1, 0).
    local.position = pose.scale * (local.position - centerOfMass);
    if (local == solid->placed) continue;
    solid->placed = local;
    // With a dirty compound it is enough to store the placement, since Reinsert reads it when it
    // builds the children.
    if (solid->childIndex >= 0 && !record.compoundDirty) {
      // The false puts off the bounds, which are recalculated once after all children have moved.
      record.compound->updateChildTransform(solid->childIndex, bullet::ToBt(local), false);
      childMoved = true;
    }
  }
  if (record.compoundDirty || reinsert) {
    Reinsert(record);
  } else if (childMoved) {
    record.compound->recalculateLocalAabb();
    world_->updateSingleAabb(record.body.get());
  }

  btRigidBody& body = *record.body;
  if (kinematicChanged) {
    // Held still where it is, or let go from rest.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    rigidbody.velocity_ = rigidbody.angularVelocity_ = glm::vec3(0.0f);
  }
  // `written` holds the pose last taken from or given to the transform, so a difference means
  // something other than the simulation moved the object.
  if (pose != record.written || centerOfMassMoved) {
    const btTransform placed = bullet::ToBt(massPose);
    body.setWorldTransform(placed);
    // A kinematic body moves there over the step (Bullet derives its velocity from the move);
    // a dynamic one is put there at once and keeps its velocity.
    if (!record.kinematic) body.setInterpolationWorldTransform(placed);
    body.activate(true);
    world_->updateSingleAabb(&body);
    record.written = pose;
  }
  if (rigidbody.drag != record.drag || rigidbody.angularDrag != record.angularDrag) {
    record.drag = rigidbody.drag;
    record.angularDrag = rigidbody.angularDrag;
    body.setDamping(DampingFromDrag(record.drag), DampingFromDrag(record.angularDrag));
  }
  // The flags tell a velocity set from outside from the one WriteBack stores each step; without
  // them the old value would be fed back.
  if (rigidbody.velocitySet_ || rigidbody.angularVelocitySet_) {
    if (record.kinematic) {
      LogWarning(Named(rigidbody) + ": a kinematic body moves only with its transform; the velocity set is ignored");
    } else {
      if (rigidbody.velocitySet_) body.setLinearVelocity(bullet::ToBt(rigidbody.velocity_));
      if (rigidbody.angularVelocitySet_) body.setAngularVelocity(bullet::ToBt(rigidbody.angularVelocity_));
      body.activate(true);
    }
    rigidbody.velocitySet_ = rigidbody.angularVelocitySet_ = false;
  }
}

void PhysicsScene::Reinsert(BodyRecord& record) {
  btRigidBody& body = *record.body;
  // Taking the body out also drops the collision pairs cached for its old shape. Callers must have
  // created record.body.
  if (record.inWorld) world_->removeRigidBody(&body);
  if (record.compoundDirty) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.solids.size()));
    record.children.clear();
    for (ColliderRecord* solid : record.solids) {
      solid->childIndex = -1;
      if (!solid->bullet.shape) continue;
      solid->childIndex = static_cast<int>(record.children.size());
      compound->addChildShape(bullet::ToBt(solid->placed), solid->bullet.shape.get());
      record.children.push_back(solid);
    }
    // The body switches to the new compound before the old one is freed, and retired shapes go
    // last because the old compound still pointed at them.
    body.setCollisionShape(compound.get());
    record.compound = std::move(compound);
    record.retired.clear();
    record.compoundDirty = false;
  }
  // Must come before addRigidBody, which gives gravity only to bodies that are neither static nor
  // kinematic at that moment.
  ApplyMass(record);
  world_->addRigidBody(&body, kBodyGroup, kBodyMask);
  record.inWorld = true;
  // Adding a body of no mass sets it asleep; a kinematic body must stay awake to be moved, and a
  // vehicle's body to be driven.
  if (record.kinematic || record.vehicle) body.forceActivationState(DISABLE_DEACTIVATION);
  else body.forceActivationState(ACTIVE_TAG);
  body.activate(true);
}

void PhysicsScene::ApplyMass(BodyRecord& record) {
  btRigidBody& body = *record.body;
  if (record.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet treats zero mass as immovable, so contacts and forces cannot push a kinematic body.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A cube of side 1 m has inertia mass / 6 about each axis, so 12 kg without colliders gives 2.
    // With children the call below overwrites these ones.
    btVector3 inertia(1, 1, 1);
    // Without colliders the body spins like a cube of 1 m.
    if (record.compound->getNumChildShapes() > 0) record.compound->calculateLocalInertia(record.mass, inertia);
    else inertia *= record.mass / 6.0f;
    body.setMassProps(record.mass, inertia);
  }
  // setMassProps changes only the local inertia; this derives the world-space one from the current
  // rotation.
  body.updateInertiaTensor();
}

void PhysicsScene::SyncVehicles() {
  for (VehicleEntry& entry : vehicles_) {
    VehicleController* controller = entry.controller;
    // Built (or refused, with its log line) for this controller already.
    if (entry.body && entry.body->vehicleController == controller) continue;
    BodyRecord* record = BodyOf(controller->gameObject().GetComponent<Rigidbody>());
    // Stored even when null, in which case the lookup is repeated each Sync; warnedNoBody_ keeps
    // the log to one line.
    entry.body = record;
    if (!record || !record->body) {
      if (!controller->warnedNoBody_) {
        LogError(Named(*controller) + " needs an enabled Rigidbody on the same object; the vehicle does nothing");
      }
      controller->warnedNoBody_ = true;
      continue;
    }
    if (record->vehicleController && record->vehicleController != controller) {
      if (!controller->warnedNoBody_) {
        LogError(Named(*controller) + ": another VehicleController already drives this Rigidbody; this one does nothing");
      }
      controller->warnedNoBody_ = true;
      continue;
    }
    controller->warnedNoBody_ = false;
    // Kept even if Build returns null, so a refused controller is not retried on each step.
    // SyncBody clears it when the centre of mass moves, which leads to a new build here.
    record->vehicleController = controller;
    record->vehicle = VehicleRig::Build(*controller, *world_, *record->body, record->centerOfMass, record->written.scale);
    if (record->vehicle && !record->kinematic) record->body->forceActivationState(DISABLE_DEACTIVATION);
  }
}

void PhysicsScene::WriteBack() {
  for (auto& record : bodies_) {
    if (!record->inWorld) continue;
    btRigidBody& body = *record->body;
    Rigidbody& rigidbody = *record->rigidbody;
    // Velocities are copied for sleeping and kinematic bodies too, so scripts read what Bullet
    // holds.
    rigidbody.velocity_ = bullet::ToGlm(body.getLinearVelocity());
    rigidbody.angularVelocity_ = bullet::ToGlm(body.getAngularVelocity());
    // A kinematic body takes its pose from the transform, not the other way round, and a sleeping
    // one has not moved.
    if (record->kinematic || !body.isActive()) continue;
    const RigidPose massPose = bullet::ToGlm(body.getWorldTransform());
    Transform& transform = rigidbody.transform();
    // Steps back from the centre of mass to the object's origin. With scale 2, centre of mass (0,
    // 0.5, 0) and no rotation, a Bullet position of (0, 3, 0) gives (0, 2, 0).
    transform.SetPosition(massPose.position - massPose.rotation * (record->written.scale * record->centerOfMass));
    transform.SetRotation(massPose.rotation);
    // Read back, so the next step sees exactly this unless someone else moves it.
    record->written = WorldPose(transform);
  }
}

std::optional<RaycastHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                const Rigidbody* ignore) const {
  // The ray meets the Bullet world as the last Sync or step left it; transforms moved since then
  // are not seen.
  const float length = glm::length(direction);
  if (!Finite(origin) || !std::isfinite(length) || length <= 0.0f || !std::isfinite(maxDistance) || maxDistance <= 0.0f) {
    return std::nullopt;
  }
  const btVector3 from = bullet::ToBt(origin);
  // Dividing by the length makes maxDistance a world distance: direction (0, 0, 2) with 10 ends 10
  // units ahead, not 20.
  const btVector3 to = bullet::ToBt(origin + direction / length * maxDistance);
  // A null or unregistered `ignore`, or one whose Bullet body does not exist yet, excludes
  // nothing.
  const BodyRecord* ignored = BodyOf(ignore);
  SolidRayHitCallback callback(from, to, ignored && ignored->body ? ignored->body.get() : nullptr);
  world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.point = bullet::ToGlm(callback.m_hitPointWorld);
  hit.normal = glm::normalize(bullet::ToGlm(callback.m_hitNormalWorld));
  // The fraction runs from 0 to 1 along the ray, so 0.25 of a 10 unit ray is 2.5.
  hit.distance = callback.m_closestHitFraction * maxDistance;
  if (ColliderRecord* collider = ColliderOf(callback.m_collisionObject, callback.childIndex)) hit.collider = collider->collider;
  return hit;
}

}  // namespace engine
