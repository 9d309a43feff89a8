#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "physics_test_support.h"

namespace {

using engine::GameObject;
using engine::TriggerPhase;
using physics_test::Body;
using physics_test::Box;
using physics_test::ContactRecorder;
using physics_test::Enter;
using physics_test::Exit;
using physics_test::Object;
using physics_test::PhysicsWorld;

TEST(TriggerTest, BoxFallingThroughAZoneEntersStaysAndLeavesOnBothSides) {
  PhysicsWorld world;
  GameObject& zone = Object("Zone", {0.0f, 5.0f, 0.0f}, nullptr, "Finish");
  Box(zone, {4.0f, 1.0f, 4.0f}, true);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  // The crate's underside starts at 7.5 and the zone's top is at 5.5, so it begins clearly
  // outside. With no floor, it falls right through and out below 4.5.
  GameObject& crate = Object("Crate", {0.0f, 8.0f, 0.0f}, nullptr, "Cargo");
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate, 20.0f);
  auto& crateLog = crate.AddComponent<ContactRecorder>();

  world.Seconds(2.0f);

  EXPECT_LT(crate.transform().position().y, 2.0f) << "the crate should have fallen through";
  EXPECT_EQ(zoneLog.Changes(), (std::vector{Enter("Cargo", "Crate"), Exit("Cargo", "Crate")}));
  EXPECT_EQ(crateLog.Changes(), (std::vector{Enter("Finish", "Zone"), Exit("Finish", "Zone")}));
  // Falling 1 m + 1 m at about 8 m/s takes a few steps, each with a stay.
  EXPECT_GE(zoneLog.Count(TriggerPhase::Stay), 2);
  // Each step that reports a stay tells both sides, so the two counts have to match exactly.
  EXPECT_EQ(zoneLog.Count(TriggerPhase::Stay), crateLog.Count(TriggerPhase::Stay));
}

// A body pushed sideways (no gravity) through a sensor: each child collider reports with its own
// tag and name, to the sensor, to its own object and to the body's object.
TEST(TriggerTest, ChildCollidersOfABodyReportOneByOneWithTheirOwnTagsAndNames) {
  PhysicsWorld world(engine::PhysicsDesc{.gravity = {0.0f, 0.0f, 0.0f}});
  GameObject& sensor = Object("Sensor", {0.0f, 0.0f, 20.0f}, nullptr, "Sensor");
  Box(sensor, {10.0f, 4.0f, 1.0f}, true);
  auto& sensorLog = sensor.AddComponent<ContactRecorder>();

  GameObject& bus = Object("Bus", {0.0f, 0.0f, 0.0f}, nullptr, "Player");
  auto& body = Body(bus, 1000.0f);
  GameObject& front = Object("BusFront", {0.0f, 0.0f, 3.0f}, &bus, "Front");
  Box(front, {2.0f, 2.0f, 1.0f});
  auto& frontLog = front.AddComponent<ContactRecorder>();
  GameObject& back = Object("BusBack", {0.0f, 0.0f, -3.0f}, &bus, "Back");
  Box(back, {2.0f, 2.0f, 1.0f});
  auto& busLog = bus.AddComponent<ContactRecorder>();
  body.SetVelocity({0.0f, 0.0f, 10.0f});

  world.Seconds(4.0f);

  EXPECT_GT(bus.transform().position().z, 30.0f);
  // The front box covers z 2.5 to 3.5 and the sensor 19.5 to 20.5, so the front enters after 16 m
  // and leaves after 18 m. The back enters only after 22 m, which keeps the two pairs from
  // interleaving.
  EXPECT_EQ(sensorLog.Changes(), (std::vector{Enter("Front", "BusFront"), Exit("Front", "BusFront"),
                                              Enter("Back", "BusBack"), Exit("Back", "BusBack")}));
  EXPECT_EQ(frontLog.Changes(), (std::vector{Enter("Sensor", "Sensor"), Exit("Sensor", "Sensor")}));
  // The bus itself has no collider but hears about both children. The other side is the same
  // sensor each time, so two identical pairs are expected; merging contacts per body would leave
  // just one.
  EXPECT_EQ(busLog.Changes(), (std::vector{Enter("Sensor", "Sensor"), Exit("Sensor", "Sensor"),
                                           Enter("Sensor", "Sensor"), Exit("Sensor", "Sensor")}));
}

TEST(TriggerTest, ATriggerCarriedByABodyMeetsStaticColliders) {
  PhysicsWorld world(engine::PhysicsDesc{.gravity = {0.0f, 0.0f, 0.0f}});
  GameObject& bus = Object("Bus", {0.0f, 0.0f, 0.0f}, nullptr, "Player");
  auto& body = Body(bus, 1000.0f);
  Box(bus, {2.0f, 2.0f, 4.0f}, true);
  auto& busLog = bus.AddComponent<ContactRecorder>();
  GameObject& passenger = Object("Passenger", {0.0f, 0.0f, 10.0f}, nullptr, "Orang");
  // The passenger is a trigger as well. What lets the two triggers meet is that one of them
  // belongs to a body.
  Box(passenger, {0.5f, 1.8f, 0.5f}, true);
  body.SetVelocity({0.0f, 0.0f, 5.0f});

  world.Seconds(2.0f);

  // Guards the call to front below, which is undefined on an empty vector.
  ASSERT_FALSE(busLog.Changes().empty());
  // The bus touches the passenger after 7.75 m, at 1.55 s, and is still around it when the run
  // ends at 10 m. No exit is due yet, so just the first change is compared.
  EXPECT_EQ(busLog.Changes().front(), Enter("Orang", "Passenger"));
}

// Two static colliders never make a contact, so a zone lying in the road does not report it.
TEST(TriggerTest, StaticCollidersDoNotMeetStaticTriggers) {
  PhysicsWorld world;
  GameObject& zone = Object("Zone", {0.0f, 0.0f, 0.0f});
  Box(zone, {10.0f, 2.0f, 10.0f}, true);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  // One solid collider and one trigger, both overlapping the zone, cover the two kinds of static
  // partner.
  Box(Object("Kerb", {0.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f});
  Box(Object("Marker", {1.0f, 0.0f, 0.0f}), {1.0f, 1.0f, 1.0f}, true);

  world.Seconds(0.5f);

  // Looks at the whole log and not at Changes, which would hide stray stays.
  EXPECT_TRUE(zoneLog.contacts.empty());
}

// One way for a collider to drop out. The callback receives the crate while it rests inside the
// zone.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject& crate)> leave;
};

class ColliderLeavingTest : public testing::TestWithParam<LeaveCase> {};

// Whatever way a collider stops taking part while inside a trigger, the trigger hears it leave,
// with the tag and name it had.
TEST_P(ColliderLeavingTest, ProducesAnExitWithItsTagAndName) {
  PhysicsWorld world;
  Box(Object("Floor", {0.0f, -0.5f, 0.0f}), {20.0f, 1.0f, 20.0f});
  GameObject& zone = Object("Stop", {0.0f, 1.0f, 0.0f}, nullptr, "Halte");
  Box(zone, {6.0f, 2.0f, 6.0f}, true);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  // Rests on the floor from the start, and the zone spans y 0 to 2, so the crate is inside without
  // having to move.
  GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f}, nullptr, "Cargo");
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate, 10.0f);
  world.Seconds(0.5f);
  // Without this first enter, the exit below would prove nothing, so the test stops here if it is
  // absent.
  ASSERT_EQ(zoneLog.Changes(), (std::vector{Enter("Cargo", "Crate")}));

  GetParam().leave(crate);
  world.Seconds(0.5f);

  // The recorder reads the tag and name from the other object during the exit call. They must
  // therefore still be readable then, even when the crate was destroyed at once.
  EXPECT_EQ(zoneLog.Changes(), (std::vector{Enter("Cargo", "Crate"), Exit("Cargo", "Crate")}));
}

// The cases differ in what survives: the first two remove the whole object, Deactivated keeps it
// but switches it off, and the last two take away the collider alone and leave the object and its
// Rigidbody in place.
INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderLeavingTest,
    testing::Values(LeaveCase{"Destroyed", [](GameObject& o) { engine::Destroy(o); }},
                    LeaveCase{"DestroyedAtOnce", [](GameObject& o) { engine::DestroyImmediate(o); }},
                    LeaveCase{"Deactivated", [](GameObject& o) { o.SetActive(false); }},
                    LeaveCase{"ColliderDisabled", [](GameObject& o) { o.GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
                    LeaveCase{"ColliderDestroyed", [](GameObject& o) { engine::Destroy(*o.GetComponent<engine::BoxCollider>()); }}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The mirror of the cases above: here the trigger goes away, and the body that stays behind must
// hear the exit.
TEST(TriggerTest, ATriggerDeactivatedAroundABodyTellsTheBodyItLeft) {
  PhysicsWorld world;
  Box(Object("Floor", {0.0f, -0.5f, 0.0f}), {20.0f, 1.0f, 20.0f});
  GameObject& zone = Object("Stop", {0.0f, 1.0f, 0.0f}, nullptr, "Halte");
  Box(zone, {6.0f, 2.0f, 6.0f}, true);
  GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f}, nullptr, "Cargo");
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate, 10.0f);
  auto& crateLog = crate.AddComponent<ContactRecorder>();
  world.Seconds(0.5f);

  zone.SetActive(false);
  world.Seconds(0.5f);

  EXPECT_EQ(crateLog.Changes(), (std::vector{Enter("Halte", "Stop"), Exit("Halte", "Stop")}));
}

TEST(TriggerTest, ADestroyedColliderStillInsideAtTheNextStepIsNotReportedAgain) {
  PhysicsWorld world;
  Box(Object("Floor", {0.0f, -0.5f, 0.0f}), {20.0f, 1.0f, 20.0f});
  GameObject& zone = Object("Stop", {0.0f, 1.0f, 0.0f});
  Box(zone, {6.0f, 2.0f, 6.0f}, true);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  GameObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f}, nullptr, "Cargo");
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate, 10.0f);
  world.Seconds(0.2f);

  engine::DestroyImmediate(crate);
  // Cleared after the destruction, so the exit has to arrive with a later step. One sent from
  // inside DestroyImmediate would be wiped here and fail the comparison.
  zoneLog.contacts.clear();
  world.Seconds(0.5f);

  // The full log is compared, so a stay or a second enter from the destroyed crate would fail too.
  EXPECT_EQ(zoneLog.contacts, (std::vector{Exit("Cargo", "Crate")}));
}

TEST(TriggerTest, ContactsWaitWhileTimeStandsStill) {
  PhysicsWorld world;
  GameObject& zone = Object("Zone", {0.0f, 5.0f, 0.0f});
  Box(zone, {4.0f, 1.0f, 4.0f}, true);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  // Placed in the middle of the zone, so a contact is due as soon as one step runs.
  GameObject& crate = Object("Crate", {0.0f, 5.0f, 0.0f});
  Box(crate, {1.0f, 1.0f, 1.0f});
  Body(crate);

  engine::Time::SetTimeScale(0.0f);
  world.Seconds(1.0f);
  EXPECT_TRUE(zoneLog.contacts.empty());
  EXPECT_EQ(crate.transform().position(), glm::vec3(0.0f, 5.0f, 0.0f));

  engine::Time::SetTimeScale(1.0f);
  world.Steps(1);
  // One step is enough for the enter, and the crate has fallen only about 4 mm by then, so no exit
  // can follow yet.
  EXPECT_EQ(zoneLog.Changes().size(), 1u);
}

// ---- contacts injected by the scenario console ----

TEST(InjectedContactTest, ReachesTheEnabledComponentsOfTheObjectWithTheTagAndName) {
  engine::Engine engine;
  GameObject& sensor = Object("Sensor", {0.0f, 0.0f, 0.0f});
  auto& first = sensor.AddComponent<ContactRecorder>();
  auto& disabled = sensor.AddComponent<ContactRecorder>();
  disabled.SetEnabled(false);
  // Stands at the same place as the sensor, which shows that an injected contact goes to the
  // object named and not to whatever is nearby.
  auto& other = Object("Elsewhere", {0.0f, 0.0f, 0.0f}).AddComponent<ContactRecorder>();

  engine::InjectTriggerContact(sensor, TriggerPhase::Enter, "Front", "BusFront");
  engine::InjectTriggerContact(sensor, TriggerPhase::Stay, "Front", "BusFront");
  // An exit for a tag and name that never entered: contacts are passed on as given, without being
  // paired up. No frame runs before the checks, so delivery happens inside the call.
  engine::InjectTriggerContact(sensor, TriggerPhase::Exit, "Back", "BusBack");

  // The element type is written out because the compiler cannot deduce it from the nested braces
  // of the stay.
  EXPECT_EQ(first.contacts, (std::vector<physics_test::Contact>{
                                Enter("Front", "BusFront"), {TriggerPhase::Stay, "Front", "BusFront"}, Exit("Back", "BusBack")}));
  EXPECT_TRUE(disabled.contacts.empty());
  EXPECT_TRUE(other.contacts.empty());
}

// The stand-in is nobody the game could find, and nothing of it is left behind.
class KeepsTheOther final : public engine::Component {
 public:
  // A Ref can be asked afterwards whether its object still exists, where a plain pointer would
  // dangle.
  engine::Ref<GameObject> seen;
  void OnTriggerEnter(engine::Collider& other) override {
    seen = other.gameObject().ref();
    found = engine::FindWithTag("Front");
  }
  GameObject* found = nullptr;
};

TEST(InjectedContactTest, TheStandInIsNeverFoundAndGoneAfterwards) {
  engine::Engine engine;
  GameObject& sensor = Object("Sensor", {0.0f, 0.0f, 0.0f});
  auto& keeper = sensor.AddComponent<KeepsTheOther>();
  const auto objectsBefore = engine.world().ObjectsInHierarchyOrder().size();

  engine::InjectTriggerContact(sensor, TriggerPhase::Enter, "Front", "BusFront");

  EXPECT_EQ(keeper.found, nullptr);
  EXPECT_FALSE(keeper.seen);
  EXPECT_EQ(engine.world().ObjectsInHierarchyOrder().size(), objectsBefore);
  engine.RunFrame(1.0f / 60.0f);
}

class DestroysTheOther final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override { engine::Destroy(other.gameObject()); }
};

// The receiver destroys an object that the injection itself also disposes of. The frame afterwards
// gives any postponed destruction its turn, and getting to the end without a crash is the pass.
TEST(InjectedContactTest, AReceiverMayDestroyTheStandIn) {
  engine::Engine engine;
  GameObject& bus = Object("Bus", {0.0f, 0.0f, 0.0f});
  bus.AddComponent<DestroysTheOther>();
  engine::InjectTriggerContact(bus, TriggerPhase::Enter, "Orang", "Penumpang1");
  engine.RunFrame(1.0f / 60.0f);
  SUCCEED();
}

}  // namespace
