#pragma once
// PhysicsScene: the Bullet world behind PhysicsSystem, and the records that tie each collider,
// rigid body and vehicle component to its Bullet objects. Internal to engine/physics.
//
// Components register in OnEnable and leave in OnDisable; everything else is found by looking:
// each step compares the components' fields and transforms with what was last built or placed,
// and rebuilds or moves only what differs. Records are owned here; components hold nothing of
// Bullet's, so a component copied by Instantiate starts unregistered.
//
// Collision groups: objects of bodies (compounds and carried triggers) meet everything; static
// objects (solid or trigger) meet only those of bodies, so two static things never make a pair.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/pose.h"
#include "engine/physics/trigger_contact.h"

namespace engine {

class GameObject;
class Rigidbody;
class VehicleController;
class VehicleRig;

struct BodyRecord;
struct ColliderRecord;

// What a Bullet collision object stands for; its user pointer points at one of these.
struct CollisionOwner {
  ColliderRecord* collider = nullptr;  // a static collider or a trigger
  BodyRecord* body = nullptr;          // a body's compound; the child index names the collider
};

// Declared so that the shape goes first, before what it reads.
struct BuiltShape {
  std::shared_ptr<const TriangleMesh> meshSource;         // kept alive while it is read
  std::unique_ptr<btTriangleIndexVertexArray> triangles;  // what a mesh shape reads
  // The mesh's shared edges, so a box sliding over them is not knocked by the edge between two
  // triangles of one flat surface.
  std::unique_ptr<btTriangleInfoMap> edges;
  std::unique_ptr<btCollisionShape> shape;  // empty when the collider's values cannot be built
};

struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint64_t serial = 0;  // registration order: pairs and contacts are ordered by it

  // The values the shape was built from; any change rebuilds it.
  bool built = false;
  ColliderShape shape;
  bool isTrigger = false;
  glm::vec3 scale{1.0f};
  BuiltShape bullet;

  // The body carrying it (nearest running Rigidbody up the hierarchy), and the chain of objects
  // it was resolved along, so a reparenting is noticed.
  bool resolved = false;
  BodyRecord* body = nullptr;
  std::vector<const GameObject*> chain;

  // Its object's world pose as last seen, and the shape's (moved by `center`).
  Pose objectPose;
  RigidPose worldPose;
  bool poseValid = false;
  // Static colliders and triggers are objects of their own, placed at `placed` (world).
  std::unique_ptr<btCollisionObject> object;
  CollisionOwner owner;
  RigidPose placed;
  // A solid collider of a body is child `childIndex` of its compound, at `placed` in the
  // body's frame (-1 when it has no shape).
  int childIndex = -1;
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  std::uint64_t serial = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;    // in registration order
  std::vector<ColliderRecord*> children;  // compound child index -> collider
  std::vector<ColliderRecord*> triggers;
  // Shapes of colliders that left, kept while the compound still names them.
  std::vector<BuiltShape> retired;
  CollisionOwner owner;
  bool compoundDirty = true;
  bool inWorld = false;

  // As applied to Bullet.
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  glm::vec3 centerOfMass{0.0f};
  bool kinematic = false;
  // The object's world pose as last applied to Bullet or written back from it.
  Pose written;
  bool warnedPose = false;
  bool warnedMass = false;

  VehicleController* vehicleController = nullptr;
  std::unique_ptr<VehicleRig> vehicle;
};

class PhysicsScene {
 public:
  explicit PhysicsScene(const PhysicsDesc& desc);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  void Add(VehicleController& vehicle);
  void Remove(VehicleController& vehicle);

  void Step(float seconds);
  void DeliverContacts();
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const Rigidbody* ignore) const;

  btDiscreteDynamicsWorld& world() { return *world_; }

 private:
  // One side of a contact, kept for an exit delivered after its collider left.
  struct ContactSide {
    Ref<Collider> collider;
    std::string tag;
    std::string name;
    Ref<GameObject> object;
    Ref<GameObject> bodyObject;
  };
  struct PendingExit {
    ContactSide a, b;
  };
  struct ContactPair {
    std::uint64_t a = 0, b = 0;  // collider serials, a < b
    auto operator<=>(const ContactPair&) const = default;
  };
  struct ContactEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ContactPair pair;
  };

  // ---- structure (physics_scene.cpp) ----
  void Sync();
  void SyncCollider(ColliderRecord& record);
  void SyncBody(BodyRecord& record);
  void SyncVehicles();
  void Resolve(ColliderRecord& record);
  bool ChainChanged(const ColliderRecord& record) const;
  void Detach(ColliderRecord& record);
  void BuildCollider(ColliderRecord& record, const ColliderShape& shape, bool isTrigger, const glm::vec3& scale);
  void MakeOwnObject(ColliderRecord& record);
  void DropOwnObject(ColliderRecord& record);
  void Reinsert(BodyRecord& record);
  void ApplyMass(BodyRecord& record);
  void WriteBack();
  BodyRecord* BodyOf(const Rigidbody* rigidbody) const;

  // ---- trigger contacts (scene_contacts.cpp) ----
  void CollectContacts();
  void ForgetContacts(const ColliderRecord& record);
  ContactSide Snapshot(const ColliderRecord& record) const;
  ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) const;
  void DeliverEvent(const ContactEvent& event);
  void DeliverPendingExit(const PendingExit& exit);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::uint64_t nextSerial_ = 0;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // registration order
  std::unordered_map<const Collider*, ColliderRecord*> colliderOf_;
  std::unordered_map<std::uint64_t, ColliderRecord*> colliderBySerial_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::unordered_map<const Rigidbody*, BodyRecord*> bodyOf_;
  struct VehicleEntry {
    VehicleController* controller = nullptr;
    BodyRecord* body = nullptr;  // its Rigidbody's record, once found
  };
  std::vector<VehicleEntry> vehicles_;
  bool ownersDirty_ = false;

  std::vector<ContactPair> touching_;  // as of the last step, sorted
  std::vector<ContactPair> scratch_;
  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> delivering_;
  std::vector<PendingExit> pendingExits_;
};

}  // namespace engine
