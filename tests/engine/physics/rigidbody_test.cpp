/*
 * Drives a headless physics world through fixed steps and checks where bodies and rays end up. The
 * tests build objects with the helpers from physics_test_support.h, run the world by seconds or by
 * single steps, then read the result back from the object's transform, the Rigidbody or a raycast.
 * Expected numbers come from the shapes' own sizes, from gravity and from the step of 0.02 s.
 * Edits to fields and transforms are followed by at least one step before their effect is read,
 * because it is the step that carries them into the simulation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "physics_test_support.h"

namespace {

using engine::GameObject;
using physics_test::Body;
using physics_test::Box;
using physics_test::Ground;
using physics_test::Object;
using physics_test::PhysicsWorld;

float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

// One shape for RestingTest. The callback adds the collider, and may scale the object, before the
// Rigidbody is attached. restHeight is the distance from the origin down to the lowest point of
// the shape: 0.5 for a 1 m cube, but 0 for OffCentreBox, whose centre is raised by half its
// height.
struct RestCase {
  const char* name;
  bool meshGround;
  std::function<void(GameObject&)> shape;
  float restHeight;  // of the object's origin once settled
  bool rolls = false;  // round about some axis, so a landing may turn it
};

class RestingTest : public testing::TestWithParam<RestCase> {};

// Each kind of shape, built as its fields and scale say, comes to rest where its size puts it and
// then stays put.
TEST_P(RestingTest, ABodyOnTheGroundSettlesAtItsHeightAndStaysPut) {
  PhysicsWorld world;
  // Both floors have their top at y = 0, so one restHeight fits either: the slab is 1 m thick and
  // centred at -0.5.
  if (GetParam().meshGround) Ground();
  else Box(Object("Slab", {0.0f, -0.5f, 0.0f}), {50.0f, 1.0f, 50.0f});
  // Starts 0.3 m above the expected height, so the body has to land and settle rather than stay
  // where it was put.
  GameObject& crate = Object("Crate", {3.0f, GetParam().restHeight + 0.3f, -2.0f});
  GetParam().shape(crate);
  Body(crate, 50.0f);

  world.Seconds(3.0f);
  // The position after three seconds is the reference for the next five. Slow creep or jitter
  // shows up as a difference from it, even when the height alone would pass.
  const glm::vec3 settled = crate.transform().position();
  world.Seconds(5.0f);

  EXPECT_NEAR(settled.y, GetParam().restHeight, 0.03f);
  EXPECT_LT(Distance(crate.transform().position(), settled), 0.001f);
  EXPECT_LT(glm::length(crate.GetComponent<engine::Rigidbody>()->velocity()), 0.01f);
  if (!GetParam().rolls) {
    // An up.y of 0.9999 allows a tilt of about 0.8 degrees. Round shapes skip this, since they may
    // turn while resting correctly.
    EXPECT_GT(crate.transform().up().y, 0.9999f);
  }
}

// The name field becomes the suffix of the test's name, so each must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingTest,
    testing::Values(
        RestCase{"BoxOnTriangles", true, [](GameObject& o) { Box(o, {1.0f, 1.0f, 1.0f}); }, 0.5f},
        RestCase{"BoxOnABox", false, [](GameObject& o) { Box(o, {1.0f, 1.0f, 1.0f}); }, 0.5f},
        RestCase{"PlankOnTriangles", true, [](GameObject& o) { Box(o, {3.0f, 0.2f, 1.0f}); }, 0.1f},
        RestCase{"OffCentreBox", true, [](GameObject& o) { Box(o, {1.0f, 1.0f, 1.0f}).center = {0.0f, 0.5f, 0.0f}; }, 0.0f},
        RestCase{"ScaledBox", true,
                 [](GameObject& o) {
                   // The scale multiplies the collider's size: 1 m times 3 is 3 m tall, which puts
                   // the origin 1.5 m up.
                   o.transform().localScale = {2.0f, 3.0f, 2.0f};
                   Box(o, {1.0f, 1.0f, 1.0f});
                 },
                 1.5f},
        RestCase{"Sphere", true, [](GameObject& o) { o.AddComponent<engine::SphereCollider>().radius = 0.4f; }, 0.4f, true},
        RestCase{"CapsuleLyingAlongX", true,
                 [](GameObject& o) {
                   auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                   capsule.radius = 0.3f;
                   capsule.height = 2.0f;
                   // Lying along X, the capsule touches the ground with its side, so the radius of
                   // 0.3 sets the rest height and the length of 2 m plays no part.
                   capsule.direction = engine::CapsuleAxis::X;
                 },
                 0.3f, true}),
    [](const testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

TEST(RigidbodyTest, ACapsuleStandsAsTallAsItsHeight) {
  PhysicsWorld world;
  Ground();
  GameObject& post = Object("Post", {0.0f, 1.2f, 0.0f});
  auto& capsule = post.AddComponent<engine::CapsuleCollider>();
  capsule.radius = 0.25f;
  capsule.height = 2.0f;
  world.Steps(1);
  const auto top = world.physics.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->collider, &capsule);
  // Bullet's rays meet round shapes to within a few millimetres.
  EXPECT_NEAR(top->point.y, 2.2f, 3e-3f);
  // Level with the capsule's middle, where the surface is the straight cylinder, so the hit lies
  // one radius from the axis.
  const auto side = world.physics.Raycast({-5.0f, 1.2f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->point.x, -0.25f, 3e-3f);
}

// The drop after 50 steps is 9.81 * 0.0004 * 1275 = 5.003 m, against 4.905 m for the continuous
// formula. The tolerance of 0.01 m tells the two apart, so a change of integrator or step length
// fails here.
TEST(RigidbodyTest, FallsAsGravitySays) {
  PhysicsWorld world;
  GameObject& ball = Object("Ball", {0.0f, 100.0f, 0.0f});
  ball.AddComponent<engine::SphereCollider>();
  Body(ball);
  world.Steps(50);  // one second
  // Semi-implicit Euler: 100 - g dt^2 * n(n+1)/2 for n = 50 steps.
  EXPECT_NEAR(ball.transform().position().y, 100.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 0.01f);
  EXPECT_NEAR(ball.GetComponent<engine::Rigidbody>()->velocity().y, -9.81f, 0.01f);
}

TEST(RigidbodyTest, KinematicHoldsWhereItIsAndLetsGoFromRest) {
  PhysicsWorld world;
  GameObject& crate = Object("Crate", {0.0f, 50.0f, 0.0f});
  Box(crate, {1.0f, 1.0f, 1.0f});
  auto& body = Body(crate, 10.0f);
  body.SetVelocity({4.0f, 0.0f, 0.0f});
  world.Steps(25);
  // Half a second of falling gives about -4.9 m/s. This makes sure there is real speed to lose
  // before the body turns kinematic.
  ASSERT_LT(body.velocity().y, -4.0f);

  body.isKinematic = true;
  world.Steps(1);
  // Read one step after the switch, so that only movement while already kinematic counts against
  // the exact comparison below.
  const glm::vec3 held = crate.transform().position();
  world.Steps(50);
  EXPECT_EQ(crate.transform().position(), held);
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

  body.isKinematic = false;
  world.Steps(1);
  // From rest: one step of gravity, no trace of the speed it had before.
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-3f);
  world.Steps(24);
  // 25 steps from rest fall about 1.28 m. Sideways, the old 4 m/s would have carried the crate 2 m
  // in the same time.
  EXPECT_LT(crate.transform().position().y, held.y - 1.0f);
  EXPECT_NEAR(crate.transform().position().x, held.x, 1e-3f);
}

// The pusher moves 0.06 m a step, which is 3 m/s, and closes the 1 m gap to the crate after about
// 17 steps. It ends at z = 3 with its front face at 3.5, so a crate centre beyond that was pushed
// ahead and not passed through. Gravity is off because there is no floor.
TEST(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushes) {
  PhysicsWorld world(engine::PhysicsDesc{.gravity = {0.0f, 0.0f, 0.0f}});
  GameObject& pusher = Object("Pusher", {0.0f, 0.0f, 0.0f});
  Box(pusher, {1.0f, 1.0f, 1.0f});
  Body(pusher, 100.0f).isKinematic = true;
  GameObject& crate = Object("Crate", {0.0f, 0.0f, 2.0f});
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate, 1.0f);

  for (int i = 1; i <= 50; ++i) {
    pusher.transform().SetPosition({0.0f, 0.0f, 0.06f * i});
    world.Steps(1);
  }

  EXPECT_NEAR(pusher.transform().position().z, 3.0f, 1e-5f);
  EXPECT_GT(crate.transform().position().z, 3.5f);
}

TEST(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  PhysicsWorld world(engine::PhysicsDesc{.gravity = {0.0f, 0.0f, 0.0f}});
  GameObject& crate = Object("Crate", {0.0f, 0.0f, 0.0f});
  Box(crate, {1.0f, 1.0f, 1.0f});
  auto& body = Body(crate);
  body.SetVelocity({0.0f, 0.0f, 5.0f});
  world.Steps(10);

  crate.transform().SetPosition({100.0f, 20.0f, -30.0f});  // what the console's `place` does
  world.Steps(1);
  // One step at 5 m/s adds 0.1 m to the new place, hence -29.9 and not -30. The kept velocity is
  // visible in the position as well as in the field.
  EXPECT_LT(Distance(crate.transform().position(), {100.0f, 20.0f, -29.9f}), 1e-3f);
  EXPECT_NEAR(body.velocity().z, 5.0f, 1e-4f);

  crate.transform().SetPosition(crate.transform().position() + glm::vec3(0.0f, 0.0f, 1000.0f));  // `move`
  world.Steps(1);
  // From -29.9, the jump of 1000 m and one more step give about 970.2. A body that swept or
  // snapped back would be far short of it.
  EXPECT_GT(crate.transform().position().z, 970.0f);
}

TEST(RigidbodyTest, ABodyPlacedOnTheGroundRestsThere) {
  PhysicsWorld world;
  Ground();
  GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f});
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate, 10.0f);
  world.Seconds(2.0f);

  // Half the crate's height above the ground, so it is set down just touching. It must neither
  // sink in, bounce away nor slide from the new spot.
  crate.transform().SetPosition({40.0f, 0.5f, 25.0f});
  world.Seconds(2.0f);

  EXPECT_LT(Distance(crate.transform().position(), {40.0f, 0.5f, 25.0f}), 0.03f);
}

TEST(RigidbodyTest, DragSlowsTheBodyExponentially) {
  PhysicsWorld world(engine::PhysicsDesc{.gravity = {0.0f, 0.0f, 0.0f}});
  GameObject& puck = Object("Puck", {0.0f, 0.0f, 0.0f});
  puck.AddComponent<engine::SphereCollider>();
  auto& body = Body(puck);
  body.drag = 0.5f;
  body.SetVelocity({10.0f, 0.0f, 0.0f});
  world.Steps(1);
  world.Steps(100);  // two seconds after the first step
  // 101 steps make 2.02 s, so the speed is 10 * exp(-1.01) = 3.642. Scaling by (1 - drag * dt)
  // each step would give 3.624, which is outside the tolerance.
  EXPECT_NEAR(body.velocity().x, 10.0f * std::exp(-0.5f * 2.02f), 0.01f);
}

TEST(RigidbodyTest, ChildCollidersMakeOneBodyAroundTheCentreOfMass) {
  PhysicsWorld world;
  Ground();
  // A dumbbell of two boxes 4 m apart, its centre of mass at one end: it tips onto that end.
  GameObject& bell = Object("Bell", {0.0f, 3.0f, 0.0f});
  auto& body = Body(bell, 10.0f);
  body.centerOfMass = {0.0f, 0.0f, 2.0f};
  // Object sets a world position, so the children repeat the parent's height of 3 m to sit level
  // with it.
  GameObject& heavy = Object("Heavy", {0.0f, 3.0f, 2.0f}, &bell);
  Box(heavy, {1.0f, 1.0f, 1.0f});
  GameObject& light = Object("Light", {0.0f, 3.0f, -2.0f}, &bell);
  Box(light, {1.0f, 1.0f, 1.0f});

  world.Seconds(3.0f);

  EXPECT_NEAR(heavy.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(light.transform().position().y, 0.5f, 0.05f);
  // The origin lies midway between the two boxes and should end near 0.5 once both ends are down.
  EXPECT_GT(bell.transform().position().y, 0.4f);
}

TEST(RigidbodyTest, ColliderEditsTakeEffectAtTheNextStep) {
  PhysicsWorld world;
  // A box floor: growing into a thin triangle floor by a metre would push the box through it.
  Box(Object("Slab", {0.0f, -0.5f, 0.0f}), {50.0f, 1.0f, 50.0f});
  GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f});
  auto& box = Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate, 10.0f);
  world.Seconds(1.0f);

  // The box grows about its centre at 0.5, so its bottom moves from 0 to -1, level with the slab's
  // underside. The solver then has to lift it by 1 m, to a centre of 1.5.
  box.size = {1.0f, 3.0f, 1.0f};
  world.Seconds(2.0f);

  EXPECT_NEAR(crate.transform().position().y, 1.5f, 0.05f);
}

TEST(RigidbodyTest, BadValuesAreRefusedWithALogLine) {
  PhysicsWorld world;
  std::vector<std::string> lines;
  const auto listener = engine::SubscribeLog([&](const engine::LogMessage& m) { lines.push_back(m.text); });
  GameObject& crate = Object("Crate", {0.0f, 10.0f, 0.0f});
  auto& box = Box(crate, {1.0f, 1.0f, 1.0f});
  auto& body = Body(crate, 10.0f);
  // A step with good values comes first, so the body is already simulated when the bad ones
  // arrive.
  world.Steps(1);

  body.mass = 0.0f;
  body.SetVelocity({NAN, 0.0f, 0.0f});
  box.size = {-1.0f, 1.0f, 1.0f};
  world.Steps(10);
  // The listener writes to a local vector, so it is removed before the assertions, one of which
  // can return early.
  engine::UnsubscribeLog(listener);

  EXPECT_TRUE(std::isfinite(crate.transform().position().y));
  EXPECT_LT(crate.transform().position().y, 10.0f);
  // Ten steps yield one line for each bad value, not one a step. The order differs from the
  // assignments: SetVelocity complains during the call, while the size and the mass, both plain
  // fields, are noticed later, the collider first.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("not finite"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("BoxCollider on 'Crate'"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("mass must be positive"), std::string::npos) << lines[2];
}

TEST(RigidbodyTest, NoStepRunsAtTimeScaleZero) {
  PhysicsWorld world;
  GameObject& crate = Object("Crate", {0.0f, 10.0f, 0.0f});
  Box(crate, {1.0f, 1.0f, 1.0f});
  auto& body = Body(crate);
  body.SetVelocity({1.0f, 0.0f, 0.0f});

  engine::Time::SetTimeScale(0.0f);
  world.Seconds(2.0f);
  // Compared exactly: with no step run, nothing may have written to the transform.
  EXPECT_EQ(crate.transform().position(), glm::vec3(0.0f, 10.0f, 0.0f));

  engine::Time::SetTimeScale(1.0f);
  world.Steps(1);
  EXPECT_NEAR(crate.transform().position().x, 0.02f, 1e-5f);
}

TEST(RigidbodyTest, AMeshUnderABodyIsRefusedWithALogLine) {
  PhysicsWorld world;
  std::vector<std::string> errors;
  const auto listener = engine::SubscribeLog([&](const engine::LogMessage& m) {
    if (m.severity == engine::LogSeverity::Error) errors.push_back(m.text);
  });
  GameObject& raft = Object("Raft", {0.0f, 10.0f, 0.0f});
  raft.AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({4.0f, 4.0f});
  Body(raft);
  world.Steps(10);
  engine::UnsubscribeLog(listener);
  // The refusal is reported once, although ten steps run with the mesh still attached.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("MeshCollider on 'Raft'"), std::string::npos) << errors[0];
  EXPECT_LT(raft.transform().position().y, 10.0f) << "the body still falls, without the mesh";
}

// The game spawns its bus by copying a template: the template never takes part, the copy does.
TEST(RigidbodyTest, CopiesOfATemplateAreBodiesOfTheirOwn) {
  PhysicsWorld world;
  Ground();
  GameObject& prefab = world.engine.world().CreateTemplate("Crate");
  prefab.tag = "Cargo";
  Box(prefab, {1.0f, 1.0f, 1.0f});
  Body(prefab, 5.0f);
  GameObject& wheel = engine::CreateGameObject("Wheel", &prefab);
  // The wheel reaches down to -0.75 - 0.25 = -1.0, below the root box at -0.5. A copy that lost
  // its child would therefore rest at 0.5 and not at 1.0.
  wheel.transform().localPosition = {0.0f, -0.75f, 0.0f};
  Box(wheel, {0.5f, 0.5f, 0.5f});

  GameObject& first = engine::Instantiate(prefab, {0.0f, 3.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  GameObject& second = engine::Instantiate(prefab, {5.0f, 3.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  world.Seconds(3.0f);

  // The template has a Rigidbody too, so an unmoved position shows that gravity did not act on it.
  EXPECT_EQ(prefab.transform().position(), glm::vec3(0.0f));
  // Each copy rests on its own child collider, 0.5 m + 0.5 m up.
  EXPECT_NEAR(first.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(second.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(second.transform().position().x, 5.0f, 0.05f);
}

TEST(RigidbodyTest, ComponentsEnabledBeforeTheSystemJoinIt) {
  // Uses a bare Engine because PhysicsWorld adds the system in its constructor, and here the
  // components must exist first.
  engine::Engine engine;
  GameObject& crate = Object("Crate", {0.0f, 10.0f, 0.0f});
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate);
  engine.AddSystem<engine::PhysicsSystem>();
  for (int i = 0; i < 10; ++i) engine.RunFrame(0.02f);
  EXPECT_LT(crate.transform().position().y, 10.0f);
}

TEST(RaycastTest, HitsTheNearestSolidColliderAndPassesTriggersAndTheIgnoredBody) {
  PhysicsWorld world;
  Ground();
  Box(Object("Zone", {0.0f, 5.0f, 0.0f}), {4.0f, 1.0f, 4.0f}, true);
  GameObject& roof = Object("Roof", {0.0f, 3.0f, 0.0f});
  auto& roofBox = Box(roof, {2.0f, 0.2f, 2.0f});
  auto& roofBody = Body(roof);
  // Kinematic, so the roof stays at 3 m and still counts as a body that the ray can be told to
  // ignore.
  roofBody.isKinematic = true;
  world.Steps(1);

  const auto hit = world.physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
  ASSERT_TRUE(hit);
  // The ray passes the zone between 5.5 and 4.5 and stops at the roof's top, 3.0 + 0.1 = 3.1,
  // which is 6.9 m from its start.
  EXPECT_EQ(hit->collider, &roofBox);
  EXPECT_NEAR(hit->point.y, 3.1f, 1e-3f);
  EXPECT_NEAR(hit->distance, 6.9f, 1e-3f);

  const auto below = world.physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, &roofBody);
  ASSERT_TRUE(below);
  EXPECT_NEAR(below->point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(below->normal.y, 1.0f, 1e-4f);
  EXPECT_FALSE(world.physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 20.0f));
}

}  // namespace
