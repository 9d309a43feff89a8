/*
 * Steps a WaypointMover through frames of fixed length and compares its object's position and
 * heading with distances worked out from speed and time. Walker hands back a mover that is set up
 * but disabled, so each test picks the moment the walk may start. Four tests drive an Engine frame
 * by frame; the last uses a PhysicsWorld to see the walk cause a trigger contact.
 */
#include "engine/physics/waypoint_mover.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "physics_test_support.h"

namespace {

using engine::GameObject;
using engine::Waypoint;
using engine::WaypointMover;
using physics_test::Box;
using physics_test::ContactRecorder;
using physics_test::Enter;
using physics_test::Object;
using physics_test::PhysicsWorld;

// Degrees: 0 looks along +z and 90 along +x, the directions of the two legs in the first test.
float Yaw(const GameObject& o) { return o.transform().eulerAngles().y; }

// A passenger that waits, disabled, for the stop to let it go. Set up while its object is
// inactive, as a scene builder does, so the mover is never enabled before it is meant to be.
WaypointMover& Walker(GameObject& o, std::vector<Waypoint> points, float speedMps) {
  o.SetActive(false);
  auto& mover = o.AddComponent<WaypointMover>();
  mover.SetEnabled(false);
  mover.points = std::move(points);
  mover.speedMps = speedMps;
  o.SetActive(true);
  return mover;
}

// The legs are 6 m along z and 8 m along x, so at 2 m/s the walk takes 7 s. The checks fall 1.5 s,
// 4.5 s and 7.5 s after enabling.
TEST(WaypointMoverTest, WaitsUntilEnabledThenWalksThePathFacingAheadAndStopsAtTheEnd) {
  engine::Engine engine;
  GameObject& passenger = Object("Penumpang1", {0.0f, 0.0f, 0.0f});
  auto& mover = Walker(passenger, {{.position = {0.0f, 0.0f, 6.0f}}, {.position = {8.0f, 0.0f, 6.0f}}}, 2.0f);
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(passenger.transform().position(), glm::vec3(0.0f));
  EXPECT_FALSE(mover.isMoving());

  mover.SetEnabled(true);
  for (int i = 0; i < 90; ++i) engine.RunFrame(1.0f / 60.0f);  // 1.5 s: 3 m up the first leg
  EXPECT_TRUE(mover.isMoving());
  EXPECT_NEAR(passenger.transform().position().z, 3.0f, 0.05f);
  EXPECT_NEAR(Yaw(passenger), 0.0f, 0.01f);

  for (int i = 0; i < 180; ++i) engine.RunFrame(1.0f / 60.0f);  // 3 s more: 3 m to the corner, 3 m along
  EXPECT_NEAR(passenger.transform().position().x, 3.0f, 0.05f);
  EXPECT_NEAR(Yaw(passenger), 90.0f, 0.01f);

  for (int i = 0; i < 180; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(mover.isDone());
  EXPECT_FALSE(mover.isMoving());
  // Exact equality, unlike the checks on the way: the last step has to land on the point itself
  // and not run past it.
  EXPECT_EQ(passenger.transform().position(), glm::vec3(8.0f, 0.0f, 6.0f));
}

TEST(WaypointMoverTest, EnablingAgainAfterTheEndChangesNothing) {
  engine::Engine engine;
  GameObject& passenger = Object("Penumpang1", {0.0f, 0.0f, 0.0f});
  auto& mover = Walker(passenger, {{.position = {0.0f, 0.0f, 1.0f}}}, 2.0f);
  mover.SetEnabled(true);
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  ASSERT_TRUE(mover.isDone());

  // Moved off the path, so that a walk begun again would show as movement toward (0, 0, 1).
  passenger.transform().SetPosition({5.0f, 0.0f, 5.0f});
  mover.SetEnabled(false);
  mover.SetEnabled(true);
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(passenger.transform().position(), glm::vec3(5.0f, 0.0f, 5.0f));
}

TEST(WaypointMoverTest, DisablingPausesAndWithoutStartWhenEnabledItWaitsToBeStarted) {
  engine::Engine engine;
  GameObject& passenger = Object("Penumpang1", {0.0f, 0.0f, 0.0f});
  auto& mover = Walker(passenger, {{.position = {0.0f, 0.0f, 10.0f}}}, 1.0f);
  // Has to be set before the mover is enabled, since with the flag left alone enabling is enough
  // to start the walk.
  mover.startWhenEnabled = false;
  mover.SetEnabled(true);
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(passenger.transform().position(), glm::vec3(0.0f));

  mover.StartMoving();
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  mover.SetEnabled(false);
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(passenger.transform().position().z, 1.0f, 0.02f);

  // No scaled time passes at scale 0, so even an enabled mover stays at 1 m.
  engine::Time::SetTimeScale(0.0f);
  mover.SetEnabled(true);
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(passenger.transform().position().z, 1.0f, 0.02f);
}

TEST(WaypointMoverTest, APointWithATargetFollowsThatTransform) {
  engine::Engine engine;
  GameObject& door = Object("Pintu", {0.0f, 0.0f, 2.0f});
  GameObject& passenger = Object("Penumpang1", {0.0f, 0.0f, 0.0f});
  auto& mover = Walker(passenger, {{.target = engine::Ref<engine::Transform>(door.transform())}}, 1.0f);
  mover.SetEnabled(true);
  // This step heads for the door's old place. Even from the origin the new place is only about 3.6
  // m away, which 1 m/s covers within the 5 s that follow.
  engine.RunFrame(0.5f);
  door.transform().SetPosition({3.0f, 0.0f, 2.0f});
  for (int i = 0; i < 300; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(mover.isDone());
  EXPECT_EQ(passenger.transform().position(), glm::vec3(3.0f, 0.0f, 2.0f));
}

// The walk of the boarding stop: a passenger's collider walks into the trigger the bus carries.
TEST(WaypointMoverTest, AWalkingPassengerReachesTheBusTrigger) {
  PhysicsWorld world;
  GameObject& bus = Object("Bus", {0.0f, 1.0f, 0.0f}, nullptr, "Player");
  physics_test::Body(bus, 10000.0f).isKinematic = true;
  Box(bus, {2.5f, 2.0f, 12.0f}, true);
  auto& busLog = bus.AddComponent<ContactRecorder>();
  GameObject& passenger = Object("Penumpang3", {6.0f, 1.0f, 0.0f}, nullptr, "Orang");
  Box(passenger, {0.5f, 1.8f, 0.5f}, true);
  auto& mover = Walker(passenger, {{.position = {1.0f, 1.0f, 0.0f}}}, 1.4f);

  // A second without contacts shows that the later Enter comes from the walk and not from the
  // starting places. The 5 m to x = 1 take about 3.6 s at 1.4 m/s, inside the 4 s given.
  world.Seconds(1.0f);
  EXPECT_TRUE(busLog.contacts.empty());
  mover.SetEnabled(true);
  world.Seconds(4.0f);

  EXPECT_TRUE(mover.isDone());
  ASSERT_FALSE(busLog.Changes().empty());
  EXPECT_EQ(busLog.Changes().front(), Enter("Orang", "Penumpang3"));
}

}  // namespace
