// One fixed physics step of a driving-scene-sized world, through the engine and with bare Bullet,
// in one run so the figures compare:
//   EngineStep      PhysicsSystem::StepPhysics + DeliverContacts: the coach (a compound body with
//                   two carried sensor triggers), 13 cars, each a VehicleController, and 50 static
//                   trigger zones with a listening component, on a triangle-mesh ground
//   BareBulletStep  the same shapes, bodies, raycast vehicles and triggers built directly on
//                   Bullet: vehicles as world actions, the carried triggers placed by hand, the
//                   trigger pairs counted from the manifolds
// Every vehicle drives round its own circle at a steady cruise, passing through its zones.
// Goal: EngineStep within 1.2x of BareBulletStep. Read the median_us counters (per-step medians).

#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"

namespace {

// Fixed step in seconds: 0.02 is 50 steps per simulated second. Both builds advance by exactly
// this much for each timed call.
constexpr float kStep = 0.02f;
// 500 steps of 0.02 s are 10 simulated seconds, run untimed so the vehicles settle on their
// suspension and gather speed before sampling starts.
constexpr int kWarmUpSteps = 500;
constexpr int kVehicles = 14;  // the coach and 13 cars
// Also the index of the coach's front sensor in BareWorld::triggers, so Zones() must yield exactly
// this many entries.
constexpr int kZones = 50;

// ---- the world, as numbers both builds share ----

struct VehicleLayout {
  float massKg;
  glm::vec3 bodySize;
  // bodyCenter and centerOfMass are both measured from the vehicle's root. Bullet puts a body's
  // origin at its centre of mass, so AddVehicle subtracts centerOfMass from every local position.
  glm::vec3 bodyCenter;
  glm::vec3 centerOfMass;
  engine::VehicleDesc desc;
  float steer;          // constant, to the right
  float cruiseMps;
  // Step gives half of this to each driven wheel, so the total is right only for a layout with two
  // driven wheels.
  float bareDriveNewtons;  // the bare build's whole engine: force at full throttle
};

// Wheel order matters: CircleRadius takes wheels 0 and 2 as a front and a rear one, here 1.35 -
// (-1.35) = 2.7 m apart.
engine::VehicleDesc CarDesc() {
  engine::VehicleDesc d;
  d.wheels = {
      {.position = {-0.78f, 0.55f, 1.35f}, .radiusMeters = 0.32f, .steered = true},
      {.position = {0.78f, 0.55f, 1.35f}, .radiusMeters = 0.32f, .steered = true},
      {.position = {-0.78f, 0.55f, -1.35f}, .radiusMeters = 0.32f, .driven = true, .handbrake = true},
      {.position = {0.78f, 0.55f, -1.35f}, .radiusMeters = 0.32f, .driven = true, .handbrake = true},
  };
  d.maxSteerDegrees = 35.0f;
  d.suspensionRestMeters = 0.25f;
  d.suspensionTravelMeters = 0.15f;
  d.suspensionStiffness = 30.0f;
  d.maxSuspensionForceNewtons = 30000.0f;
  d.torqueCurve = {{800.0f, 120.0f}, {3000.0f, 200.0f}, {5000.0f, 180.0f}, {6500.0f, 140.0f}};
  d.idleRpm = 800.0f;
  d.maxRpm = 6500.0f;
  d.launchRpm = 2000.0f;
  d.finalDriveRatio = 3.9f;
  d.upshiftRpm = 5500.0f;
  d.downshiftRpm = 2500.0f;
  d.topSpeedKmh = 160.0f;
  d.brakeForceNewtons = 13000.0f;
  d.handbrakeForceNewtons = 8000.0f;
  d.dragAreaSquareMeters = 0.7f;
  return d;
}

// Index 0 is the coach, which uses the engine's default VehicleDesc; every other index gives the
// same car. Both builds and the zone layout read from here, so a change reaches all of them.
VehicleLayout LayoutOf(int i) {
  if (i == 0) {
    return {13500.0f, {2.5f, 2.9f, 12.0f}, {0.0f, 1.9f, 0.1f}, {0.0f, 1.0f, 0.1f}, engine::VehicleDesc{}, 0.4f, 30.0f / 3.6f,
            20000.0f};
  }
  return {1300.0f, {1.8f, 1.4f, 4.5f}, {0.0f, 0.95f, 0.0f}, {0.0f, 0.55f, 0.0f}, CarDesc(), 0.3f, 30.0f / 3.6f, 4000.0f};
}

// Each vehicle circles its own centre, 100 m apart; the radius is roughly wheelbase / tan(lock).
glm::vec3 CircleCentre(int i) { return {float(i % 4) * 100.0f - 150.0f, 0.0f, float(i / 4) * 100.0f - 150.0f}; }
// For a car the lock is 0.3 * 35 = 10.5 degrees, so the radius is 2.7 / tan(10.5 degrees), about
// 14.6 m. A steer of zero would divide by zero.
float CircleRadius(const VehicleLayout& s) {
  const float wheelbase = s.desc.wheels[0].position.z - s.desc.wheels[2].position.z;
  return wheelbase / std::tan(glm::radians(s.steer * s.desc.maxSteerDegrees));
}
// The vehicle starts on the -x side of its circle facing +z, which puts the centre on its right,
// the side it steers to.
glm::vec3 StartPosition(int i) {
  const VehicleLayout s = LayoutOf(i);
  return CircleCentre(i) + glm::vec3(-CircleRadius(s), 0.1f, 0.0f);
}

// Zones 4 to a circle for the first eight circles, 3 for the others: 50 in all, lying on the
// circles so the vehicles pass through them.
struct Zone {
  glm::vec3 position;
  float yawDegrees;
};
// Eight circles of 4 and six of 3 give 32 + 18 = 50. The size checks in both loops cap the list at
// kZones but can't fill it up if there are fewer vehicles.
std::vector<Zone> Zones() {
  std::vector<Zone> zones;
  for (int i = 0; i < kVehicles && static_cast<int>(zones.size()) < kZones; ++i) {
    const int count = i < 8 ? 4 : 3;
    const float radius = CircleRadius(LayoutOf(i));
    for (int k = 0; k < count && static_cast<int>(zones.size()) < kZones; ++k) {
      // The half step keeps zones off the starting point at angle 0: with 4 zones they stand at
      // 45, 135, 225 and 315 degrees.
      const float angle = 2.0f * 3.14159265f * (k + 0.5f) / count;
      // The angle grows in the direction of travel, and a yaw of the same angle turns the zone's z
      // axis along the path, so its 10 m width lies across it. A centre height of 1.5 m rests the
      // 3 m tall box on the ground.
      zones.push_back({CircleCentre(i) + glm::vec3(-radius * std::cos(angle), 1.5f, radius * std::sin(angle)),
                       glm::degrees(angle)});
    }
  }
  return zones;
}
const glm::vec3 kZoneSize{10.0f, 3.0f, 3.0f};
const glm::vec3 kSensorSize{2.4f, 1.0f, 0.5f};
// At 5.8 m the front sensor spans z 5.55 to 6.05, inside the coach body, which ends at 0.1 + 6.0 =
// 6.1. The sensors therefore overlap their own coach all the time.
const float kSensorZ = 5.8f;  // front sensor ahead of the coach's middle, rear one behind

// Full throttle from 2 m/s below the target, fading to zero at it: with a target of 8.33 m/s, a
// speed of 7.33 gives 0.5. Above the target it coasts, as the result is never negative.
float Cruise(float speedMps, float targetMps) { return std::clamp((targetMps - speedMps) * 0.5f, 0.0f, 1.0f); }

// Microseconds per step of the current run, filled by Timed and consumed by Report.
std::vector<double> gSamples;

void Report(benchmark::State& state) {
  std::sort(gSamples.begin(), gSamples.end());
  // Must come before the indexing below, which needs at least one sample.
  if (gSamples.empty()) return;
  state.counters["median_us"] = gSamples[gSamples.size() / 2];
  // The index stays below size for any non-empty list: 10 samples give index 9, and the median
  // above takes index 5, the upper of the two middle ones.
  state.counters["p90_us"] = gSamples[gSamples.size() * 9 / 10];
  gSamples.clear();
}

// Takes its own clock reading around each step, because the library reports a mean and the goal is
// judged on medians. The library may call a benchmark several times while choosing an iteration
// count, so old samples are dropped first.
template <class Step> void Timed(benchmark::State& state, Step&& step) {
  gSamples.clear();
  gSamples.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    // Storing happens after the second clock reading, so a growing vector never lands in a sample.
    // Past 1,048,576 samples the steps still run but are no longer recorded.
    if (gSamples.size() < (1u << 20)) gSamples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  Report(state);
}

// ---- through the engine ----

class ZoneCounter final : public engine::Component {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
};

void EngineStep(benchmark::State& state) {
  engine::SetLogToStderr(false);
  engine::Engine engine;
  auto& physics = engine.AddSystem<engine::PhysicsSystem>();
  engine::GameObject& ground = engine::CreateGameObject("Ground");
  ground.AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({800.0f, 800.0f}, 20.0f);

  std::vector<engine::VehicleController*> vehicles;
  std::vector<float> cruiseMps;
  for (int i = 0; i < kVehicles; ++i) {
    const VehicleLayout s = LayoutOf(i);
    cruiseMps.push_back(s.cruiseMps);
    engine::GameObject& root = engine::CreateGameObject(i == 0 ? "Coach" : "Car");
    root.transform().SetPosition(StartPosition(i));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = s.massKg;
    body.centerOfMass = s.centerOfMass;
    // The box sits on a child of the object with the Rigidbody, the counterpart of the one-child
    // btCompoundShape in AddVehicle.
    engine::GameObject& shell = engine::CreateGameObject("Body", &root);
    auto& box = shell.AddComponent<engine::BoxCollider>();
    box.size = s.bodySize;
    box.center = s.bodyCenter;
    if (i == 0) {
      for (float z : {kSensorZ, -kSensorZ}) {
        engine::GameObject& sensor = engine::CreateGameObject(z > 0 ? "BusDepan" : "BusBelakang", &root);
        sensor.tag = z > 0 ? "BusDepan" : "BusBelakang";
        sensor.transform().localPosition = {0.0f, 0.8f, z};
        auto& trigger = sensor.AddComponent<engine::BoxCollider>();
        trigger.size = kSensorSize;
        trigger.isTrigger = true;
      }
    }
    auto& vehicle = root.AddComponent<engine::VehicleController>();
    vehicle.desc = s.desc;
    vehicle.steerInput = s.steer;
    vehicles.push_back(&vehicle);
  }
  std::vector<ZoneCounter*> counters;
  for (const Zone& z : Zones()) {
    engine::GameObject& zone = engine::CreateGameObject("Zone");
    zone.transform().SetPosition(z.position);
    zone.transform().SetEulerAngles({0.0f, z.yawDegrees, 0.0f});
    auto& trigger = zone.AddComponent<engine::BoxCollider>();
    trigger.size = kZoneSize;
    trigger.isTrigger = true;
    counters.push_back(&zone.AddComponent<ZoneCounter>());
  }

  // Throttle is set from the speed left by the previous step, then physics runs, then contacts are
  // delivered. All three count towards the timed figure, as the matching work does in
  // BareWorld::Step.
  auto step = [&] {
    for (int i = 0; i < kVehicles; ++i) vehicles[i]->throttleInput = Cruise(vehicles[i]->speed(), cruiseMps[i]);
    physics.StepPhysics(kStep);
    physics.DeliverContacts();
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  Timed(state, step);
  // The counters are never reset, so this total includes the warm-up and grows with the number of
  // steps run. It shows that the zones are really being entered.
  int enters = 0;
  for (const ZoneCounter* c : counters) enters += c->enters;
  state.counters["zone_enters"] = enters;
  state.counters["coach_kmh"] = vehicles[0]->speed() * 3.6f;
}

// ---- bare Bullet ----

btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

// Bullet calls this for new contact points. The mesh may be on either side of the pair, so the
// adjustment is tried both ways round; it does nothing when the object passed first is not a mesh
// triangle. Without it, shapes moving over the flat mesh can catch on edges shared by two
// triangles.
bool SmoothEdges(btManifoldPoint& p, const btCollisionObjectWrapper* a, int partA, int indexA, const btCollisionObjectWrapper* b,
                 int partB, int indexB) {
  btAdjustInternalEdgeContacts(p, b, a, partB, indexB);
  btAdjustInternalEdgeContacts(p, a, b, partA, indexA);
  return false;
}

// The vehicles' rays must pass through triggers and their own bodies, as the engine's do.
struct SolidRay final : btCollisionWorld::ClosestRayResultCallback {
  SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self(self) {}
  // The base test applies the group and mask filters first. Zones and sensors fail
  // hasContactResponse because BareWorld flags them CF_NO_CONTACT_RESPONSE; a wheel ray that hit
  // one would treat it as ground.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return ClosestRayResultCallback::needsCollision(proxy) && o != self && o->hasContactResponse();
  }
  const btCollisionObject* self;
};

// Each vehicle needs its own raycaster, since the body to ignore is fixed at construction. The
// world and that body are held by reference and must outlive it.
struct Raycaster final : btVehicleRaycaster {
  Raycaster(btDynamicsWorld& world, const btCollisionObject& self) : world(world), self(self) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    SolidRay ray(from, to, &self);
    world.rayTest(from, to, ray);
    // Null tells btRaycastVehicle that the wheel is off the ground; any other pointer means a hit
    // whose result fields are filled in.
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    // The fraction runs from 0 at the ray's start to 1 at its end, and the vehicle derives the
    // suspension length from it.
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }
  btDynamicsWorld& world;
  const btCollisionObject& self;
};

// Member order is destruction order in reverse: the vehicle goes before the raycaster and body it
// points to, and the body before its shapes. Reordering the fields would leave dangling pointers
// during teardown.
struct BareVehicle {
  VehicleLayout layout;
  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<Raycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

// The Bullet world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so
// they are declared before it and destroyed after it.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // Held for the world's whole life, because the index and vertex arrays are read in place by the
  // ground shape and not copied.
  std::shared_ptr<const engine::TriangleMesh> mesh = engine::FlatGroundMesh({800.0f, 800.0f}, 20.0f);
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> groundShape;
  btTriangleInfoMap edges;
  std::unique_ptr<btRigidBody> ground;
  // btBoxShape takes half extents, hence the 0.5: a 10 x 3 x 3 m zone becomes 5 x 1.5 x 1.5. All
  // zones share this one shape.
  btBoxShape zoneShape{Bt(0.5f * kZoneSize)};
  btBoxShape sensorShape{Bt(0.5f * kSensorSize)};
  std::vector<std::unique_ptr<btCollisionObject>> triggers;  // zones, then the coach's two sensors
  std::vector<BareVehicle> vehicles;

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // With this off, Bullet refreshes bounds only for active objects, so the static ground is not
    // recomputed on every step.
    world.setForceUpdateAllAabbs(false);
    gContactAddedCallback = SmoothEdges;
    // Both strides are 12 bytes: three 32-bit indices per triangle and three floats per vertex.
    triangles = std::make_unique<btTriangleIndexVertexArray>(
        int(mesh->indices.size() / 3), reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())), 12,
        int(mesh->vertices.size()), const_cast<float*>(&mesh->vertices.data()->x), 12);
    groundShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // Needs the finished shape, and leaves it pointing at edges, which SmoothEdges relies on
    // through Bullet's adjustment call.
    btGenerateInternalEdgeInfo(groundShape.get(), &edges);
    ground = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShape.get()));
    // Bullet runs gContactAddedCallback only when one object of the pair has this flag, so
    // SmoothEdges would never run without it.
    ground->setCollisionFlags(ground->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    world.addRigidBody(ground.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);

    for (const Zone& z : Zones()) {
      auto zone = std::make_unique<btCollisionObject>();
      zone->setCollisionShape(&zoneShape);
      zone->setCollisionFlags(zone->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      zone->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(z.yawDegrees)), Bt(z.position)));
      // A pair is tested only if each side's mask accepts the other's group. Static objects that
      // accept only the default group meet vehicles and sensors, but not the ground or each other.
      world.addCollisionObject(zone.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
      zone->forceActivationState(DISABLE_DEACTIVATION);
      triggers.push_back(std::move(zone));
    }
    vehicles.resize(kVehicles);
    // Vehicles must exist before the sensors below, which name vehicles[0].body as the one to
    // ignore.
    for (int i = 0; i < kVehicles; ++i) AddVehicle(vehicles[i], i);
    for (int k = 0; k < 2; ++k) {
      auto sensor = std::make_unique<btCollisionObject>();
      sensor->setCollisionShape(&sensorShape);
      sensor->setCollisionFlags(sensor->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(sensor.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::StaticFilter);
      // The sensors are moved by hand, and only active objects get fresh bounds here. One that
      // fell asleep would stay at its old place in the broadphase and miss its zones.
      sensor->forceActivationState(DISABLE_DEACTIVATION);
      // The coach's own sensors never meet the coach.
      sensor->setIgnoreCollisionCheck(vehicles[0].body.get(), true);
      triggers.push_back(std::move(sensor));
    }
  }

  // Everything added to the world is destroyed before it, being declared later, so each item is
  // taken out first while both still exist. Actions go before the bodies they drive.
  ~BareWorld() {
    for (auto& v : vehicles) {
      world.removeAction(v.vehicle.get());
      world.removeRigidBody(v.body.get());
    }
    for (auto& t : triggers) world.removeCollisionObject(t.get());
    world.removeRigidBody(ground.get());
  }

  void AddVehicle(BareVehicle& v, int i) {
    v.layout = LayoutOf(i);
    const engine::VehicleDesc& d = v.layout.desc;
    v.box = std::make_unique<btBoxShape>(Bt(0.5f * v.layout.bodySize));
    v.compound = std::make_unique<btCompoundShape>();
    // The box is placed relative to the centre of mass: for the coach, 1.9 - 1.0 = 0.9 m up and no
    // offset in z.
    v.compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(v.layout.bodyCenter - v.layout.centerOfMass)), v.box.get());
    btVector3 inertia;
    v.compound->calculateLocalInertia(v.layout.massKg, inertia);
    v.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(v.layout.massKg, nullptr, v.compound.get(), inertia));
    // Adds the centre of mass back, as the body's origin is there and not at the root: the coach's
    // origin starts at 0.1 + 1.0 = 1.1 m.
    v.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(StartPosition(i) + v.layout.centerOfMass)));
    // Setting engine force on a btRaycastVehicle does not wake its body, so the body must never
    // sleep.
    v.body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(v.body.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::StaticFilter);
    v.raycaster = std::make_unique<Raycaster>(world, *v.body);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = d.suspensionStiffness;
    tuning.m_suspensionCompression = d.dampingCompression;
    tuning.m_suspensionDamping = d.dampingRelaxation;
    // Bullet wants the travel in centimetres: a car's 0.15 m becomes 15.
    tuning.m_maxSuspensionTravelCm = d.suspensionTravelMeters * 100.0f;
    tuning.m_frictionSlip = d.tyreGrip;
    tuning.m_maxSuspensionForce = d.maxSuspensionForceNewtons;
    v.vehicle = std::make_unique<btRaycastVehicle>(tuning, v.body.get(), v.raycaster.get());
    // Axis indices for right, up and forward: x, y and z. Step depends on this when it reads basis
    // column 2 as the forward direction.
    v.vehicle->setCoordinateSystem(0, 1, 2);
    for (const engine::WheelDesc& w : d.wheels) {
      btWheelInfo& info = v.vehicle->addWheel(Bt(w.position - v.layout.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              d.suspensionRestMeters, w.radiusMeters, tuning, w.steered);
      // Set on the wheel afterwards because the tuning struct has no field for it.
      info.m_rollInfluence = d.rollInfluence;
    }
    // As an action the vehicle is updated inside stepSimulation. The world does not own it, so the
    // destructor has to remove it.
    world.addAction(v.vehicle.get());
  }

  // Sets the controls, carries the sensors along with the coach, simulates, then counts touching
  // trigger pairs. The sensors are placed before the step so that its collision pass sees them at
  // the coach's current pose.
  int Step() {
    for (BareVehicle& v : vehicles) {
      const btVector3 forward = v.body->getWorldTransform().getBasis().getColumn(2);
      const float throttle = Cruise(forward.dot(v.body->getLinearVelocity()), v.layout.cruiseMps);
      for (int w = 0; w < v.vehicle->getNumWheels(); ++w) {
        const engine::WheelDesc& wheel = v.layout.desc.wheels[w];
        // A car at full throttle gets 4000 / 2 = 2000 N on each driven wheel.
        v.vehicle->applyEngineForce(wheel.driven ? throttle * v.layout.bareDriveNewtons / 2 : 0.0f, w);
        v.vehicle->setBrake(0.0f, w);
        if (wheel.steered) v.vehicle->setSteeringValue(glm::radians(v.layout.steer * v.layout.desc.maxSteerDegrees), w);
      }
    }
    const btTransform& coach = vehicles[0].body->getWorldTransform();
    const glm::vec3 com = vehicles[0].layout.centerOfMass;
    // Converted from root to centre-of-mass coordinates: the front sensor's (0, 0.8, 5.8) becomes
    // (0, -0.2, 5.7) on the coach.
    triggers[kZones]->setWorldTransform(coach * btTransform(btQuaternion::getIdentity(), Bt(glm::vec3(0.0f, 0.8f, kSensorZ) - com)));
    triggers[kZones + 1]->setWorldTransform(coach * btTransform(btQuaternion::getIdentity(), Bt(glm::vec3(0.0f, 0.8f, -kSensorZ) - com)));
    // Zero substeps makes Bullet take one step of exactly kStep, with no accumulated time or
    // interpolation, so each call does the same amount of simulated time.
    world.stepSimulation(kStep, 0);
    int touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      // Pairs in which both sides respond to contact are ordinary collisions; only those with a
      // trigger are counted.
      if (manifold->getBody0()->hasContactResponse() && manifold->getBody1()->hasContactResponse()) continue;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        // Manifolds also keep points that are close but still apart, with a positive distance. One
        // point at or below zero proves an overlap, and the break counts each pair once.
        if (manifold->getContactPoint(p).getDistance() <= 0.0f) {
          ++touching;
          break;
        }
      }
    }
    return touching;
  }
};

void BareBulletStep(benchmark::State& state) {
  BareWorld world;
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step();
  int touching = 0;
  // Keeping the count from the last step, and handing it to DoNotOptimize, stops the compiler from
  // dropping the counting loop.
  Timed(state, [&] { touching = world.Step(); });
  benchmark::DoNotOptimize(touching);
  const btVector3 forward = world.vehicles[0].body->getWorldTransform().getBasis().getColumn(2);
  // Same counter as in EngineStep, so the two runs can be checked for driving at a similar speed.
  state.counters["coach_kmh"] = forward.dot(world.vehicles[0].body->getLinearVelocity()) * 3.6f;
}

}  // namespace

// At least 3 seconds of measuring, so the medians rest on many steps spread around the circles.
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

BENCHMARK_MAIN();
