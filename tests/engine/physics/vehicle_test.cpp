// The coach on the test track. Figures are measured in simulated time (one fixed step of 0.02 s
// per frame), so they do not depend on the machine; each test prints what it measured.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "physics_test_support.h"

namespace {

using engine::GameObject;
using engine::VehicleController;
using physics_test::Coach;
using physics_test::Ground;
using physics_test::Object;
using physics_test::PhysicsWorld;

// Metres per second in one km/h: multiply to get m/s (50 * kKmh is 13.9), divide to get back to
// km/h.
constexpr float kKmh = 1.0f / 3.6f;

// Prints a measurement and checks nothing; the limits are in the expectations of each test. The
// label has the width of GoogleTest's own, so the lines align.
void Figure(const char* what, float value, const char* unit) { std::printf("[ figure   ] %-40s %8.2f %s\n", what, value, unit); }

// The angle between the coach's up axis and the vertical, so pitch counts as well as roll. The
// clamp matters because rounding can push up.y just past 1, where acos returns NaN.
float RollDegrees(const GameObject& o) {
  const glm::vec3 up = o.transform().up();
  return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

// The coach on a long flat road, already settled when a test gets it. Members are initialised in
// the order they are declared: the world first, since Object and Coach need a running engine, then
// the coach, then the vehicle found on it. Reordering the fields would break this.
struct Track {
  explicit Track(float yawDegrees = 0.0f) : coach(Setup(yawDegrees)), vehicle(*coach.GetComponent<VehicleController>()) {
    world.Seconds(2.0f, physics_test::kFixedSeconds);  // settle on the springs
  }
  GameObject& Setup(float yawDegrees) {
    // 4 km of road: the top-speed run covers about 2.5 km.
    engine::GameObject& ground = Object("Ground", {0.0f, 0.0f, 0.0f});
    ground.AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({4000.0f, 4000.0f}, 20.0f);
    // Starts far back and faces +Z, so the top-speed run ends around z = 700, still on the road.
    // The origin is 0.1 m up and drops onto the springs during the settling time.
    return Coach({0.0f, 0.1f, -1800.0f}, yawDegrees);
  }
  void Steps(int n) { world.Steps(n); }
  // In metres per second, and negative when the coach rolls backwards.
  float Speed() const { return vehicle.speed(); }
  // Steps at full throttle until the speed reaches `mps`; returns the seconds it took.
  float AccelerateTo(float mps, float maxSeconds = 120.0f) {
    // The throttle stays at full after the function returns. Callers that want to coast, brake or
    // stand still must reset it themselves.
    vehicle.throttleInput = 1.0f;
    int steps = 0;
    // Gives up after maxSeconds and then returns about that time instead of failing, so a caller
    // who cares has to check the result or the speed.
    while (Speed() < mps && steps * physics_test::kFixedSeconds < maxSeconds) {
      Steps(1);
      ++steps;
    }
    return steps * physics_test::kFixedSeconds;
  }

  PhysicsWorld world;
  GameObject& coach;
  VehicleController& vehicle;
};

TEST(CoachFiguresTest, StandsStillWithoutCreepingOrShaking) {
  Track track;
  const glm::vec3 start = track.coach.transform().position();
  float lowest = start.y, highest = start.y;
  // Ten seconds in single steps. Following the extremes catches shaking that a comparison of start
  // and end would miss.
  for (int i = 0; i < 500; ++i) {
    track.Steps(1);
    lowest = std::min(lowest, track.coach.transform().position().y);
    highest = std::max(highest, track.coach.transform().position().y);
  }
  const glm::vec3 end = track.coach.transform().position();
  // Horizontal distance only; vertical movement is judged separately as bounce.
  const float creep = glm::length(glm::vec2(end.x - start.x, end.z - start.z));
  Figure("creep over 10 s at rest", creep * 1000.0f, "mm");
  Figure("bounce over 10 s at rest", (highest - lowest) * 1000.0f, "mm");
  Figure("ride height of the origin", end.y, "m");
  EXPECT_LT(creep, 0.005f);
  EXPECT_LT(highest - lowest, 0.002f);
  EXPECT_LT(std::abs(track.Speed()), 0.01f);
  EXPECT_LT(RollDegrees(track.coach), 0.5f);
  EXPECT_NEAR(end.y, 0.0f, 0.1f);
}

TEST(CoachFiguresTest, AcceleratesToFiftyInTenToTwentySecondsAndTopsOutAtTheLimiter) {
  Track track;
  // If 50 km/h were never reached, this would come back as about 120 s and fail the upper limit
  // below.
  const float toFifty = track.AccelerateTo(50.0f * kKmh);
  float top = track.Speed();
  // 90 s at 50 steps a second, with the throttle still open from AccelerateTo. The highest speed
  // is kept because the last one may be a dip at the limiter.
  for (int i = 0; i < 90 * 50; ++i) {
    track.Steps(1);
    top = std::max(top, track.Speed());
  }
  Figure("0-50 km/h at full throttle", toFifty, "s");
  Figure("top speed (90 s more at full throttle)", top / kKmh, "km/h");
  Figure("engine at top speed", track.vehicle.engineRpm(), "rpm");
  Figure("gear at top speed", static_cast<float>(track.vehicle.gear()), "");
  EXPECT_GE(toFifty, 10.0f);
  EXPECT_LE(toFifty, 20.0f);
  EXPECT_GE(top / kKmh, 95.0f);
  EXPECT_LE(top / kKmh, 100.0f);
  EXPECT_GT(track.vehicle.engineRpm(), track.vehicle.desc.idleRpm);
}

TEST(CoachFiguresTest, FullBrakeFromFiftyStopsAtFiveToSevenMetresPerSecondSquaredOnItsLine) {
  Track track;
  // Goes slightly past 50 and then coasts down to it, so that the engine no longer pushes when the
  // measurement begins.
  track.AccelerateTo(52.0f * kKmh);
  track.vehicle.throttleInput = 0.0f;
  while (track.Speed() > 50.0f * kKmh) track.Steps(1);
  const float v0 = track.Speed();
  const glm::vec3 start = track.coach.transform().position();
  // Flattened to the ground plane, so a nose that dips under braking does not shorten the measured
  // distance. The side vector is the heading turned by a right angle: (x, z) becomes (z, -x),
  // whose dot product with the heading is 0.
  const glm::vec3 heading = glm::normalize(glm::vec3(track.coach.transform().forward().x, 0.0f, track.coach.transform().forward().z));
  const glm::vec3 side = glm::vec3(heading.z, 0.0f, -heading.x);
  track.vehicle.brakeInput = 1.0f;
  int steps = 0;
  float offLine = 0.0f;
  // Ends at 0.05 m/s, not at exactly zero, and after 1000 steps (20 s) at the latest.
  while (track.Speed() > 0.05f && steps < 1000) {
    track.Steps(1);
    ++steps;
    offLine = std::max(offLine, std::abs(glm::dot(track.coach.transform().position() - start, side)));
  }
  const float seconds = steps * physics_test::kFixedSeconds;
  const float distance = glm::dot(track.coach.transform().position() - start, heading);
  Figure("braking from 50 km/h: time", seconds, "s");
  Figure("braking from 50 km/h: distance", distance, "m");
  Figure("braking from 50 km/h: mean deceleration", v0 / seconds, "m/s^2");
  Figure("braking from 50 km/h: off its line", offLine, "m");
  // From 13.9 m/s, the limits of 5 and 7 m/s^2 mean a stop within about 2.8 to 2.0 s.
  EXPECT_GE(v0 / seconds, 5.0f);
  EXPECT_LE(v0 / seconds, 7.0f);
  EXPECT_LT(offLine, 1.0f);
  // Two more seconds with the pedal down, to show that the brake neither lets the coach creep nor
  // drives it backwards.
  track.Steps(100);
  EXPECT_LT(std::abs(track.Speed()), 0.01f) << "it should stay stopped with the brake held";
}

TEST(CoachFiguresTest, TurnsACircleOfAtMostTwentyFiveMetresAtFullLock) {
  Track track;
  track.vehicle.steerInput = 1.0f;
  // Creep round at about 8 km/h.
  auto hold = [&] { track.vehicle.throttleInput = std::clamp((8.0f * kKmh - track.Speed()) * 0.5f, 0.0f, 1.0f); };
  // 15 s to get up to speed and into a steady turn, so the way in does not widen the measured
  // circle.
  for (int i = 0; i < 15 * 50; ++i) {
    hold();
    track.Steps(1);
  }
  // Seeded with huge values of the opposite sign, so the first sample replaces them. The vectors
  // hold world x and z.
  glm::vec2 low(1e9f), high(-1e9f), bodyLow(1e9f), bodyHigh(-1e9f);
  const float halfLength = 6.1f, halfWidth = 1.25f;
  for (int i = 0; i < 25 * 50; ++i) {
    hold();
    track.Steps(1);
    // Wheel 0 is the front left one, which runs on the outside in a turn to the right.
    const glm::vec3 outerFront = track.vehicle.wheels()[0].position;
    low = glm::min(low, glm::vec2(outerFront.x, outerFront.z));
    high = glm::max(high, glm::vec2(outerFront.x, outerFront.z));
    const engine::Transform& t = track.coach.transform();
    // The front left corner in the coach's own space, x = -1.25 and z = 6.2. It swings wider than
    // the wheel because it lies ahead of the front axle.
    const glm::vec3 corner = t.TransformPoint({-halfWidth, 0.0f, 0.1f + halfLength});
    bodyLow = glm::min(bodyLow, glm::vec2(corner.x, corner.z));
    bodyHigh = glm::max(bodyHigh, glm::vec2(corner.x, corner.z));
  }
  const glm::vec2 across = high - low;
  const glm::vec2 bodyAcross = bodyHigh - bodyLow;
  Figure("turning circle, outer front wheel", 0.5f * (across.x + across.y), "m");
  Figure("turning circle, outer front corner", 0.5f * (bodyAcross.x + bodyAcross.y), "m");
  // The larger extent has to meet the limit, while the smaller one shows that the path really
  // bends round: a short arc would be narrow in one direction.
  EXPECT_LE(std::max(across.x, across.y), 25.0f);
  EXPECT_GT(std::min(across.x, across.y), 10.0f) << "it should have gone right round";
}

TEST(CoachFiguresTest, StaysOnItsWheelsAtFullLockAtForty) {
  Track track;
  track.AccelerateTo(40.0f * kKmh);
  track.vehicle.steerInput = 1.0f;
  float worstRoll = 0.0f;
  for (int i = 0; i < 10 * 50; ++i) {
    // Plain on-off control around 40 km/h, because tyre forces in the turn would otherwise slow
    // the coach and make the test easier.
    track.vehicle.throttleInput = track.Speed() < 40.0f * kKmh ? 1.0f : 0.0f;
    track.Steps(1);
    worstRoll = std::max(worstRoll, RollDegrees(track.coach));
  }
  Figure("worst lean at full lock from 40 km/h", worstRoll, "deg");
  Figure("speed after 10 s at full lock", track.Speed() / kKmh, "km/h");
  EXPECT_LT(worstRoll, 20.0f);
  int grounded = 0;
  // Each grounded flag adds 1, so 4 means that no wheel is in the air at the end.
  for (const auto& wheel : track.vehicle.wheels()) grounded += wheel.grounded;
  EXPECT_EQ(grounded, 4);
}

// The parameter is the yaw in degrees: 0 faces up the hill, 180 faces down.
class SlopeTest : public testing::TestWithParam<float> {};

TEST_P(SlopeTest, TheHandbrakeHoldsTheCoachOnATenPercentSlope) {
  PhysicsWorld world;
  GameObject& ramp = Object("Ramp", {0.0f, 0.0f, -100.0f});
  // Rises 20 m over 200 m, which is 10 %. The coach stands at the middle, 100 m along, where the
  // surface is 10 m high; hence its start at 10.15.
  ramp.AddComponent<engine::MeshCollider>().mesh = engine::RampMesh(40.0f, 200.0f, 20.0f);
  // A 10 % slope is about 5.7 degrees.
  const float pitch = glm::degrees(std::atan(0.1f));
  const float yaw = GetParam();
  // Nose up the hill when facing +Z; a positive pitch turns +Z downwards.
  GameObject& coach = Coach({0.0f, 10.0f + 0.15f, 0.0f});
  // Replaces the level pose from Coach before the first step, so all four wheels meet the slope
  // together. The sign of the pitch flips with the heading, because the nose points uphill in one
  // case and downhill in the other.
  coach.transform().SetEulerAngles({yaw == 0.0f ? -pitch : pitch, yaw, 0.0f});
  auto& vehicle = *coach.GetComponent<VehicleController>();
  vehicle.handbrakeInput = 1.0f;
  world.Seconds(3.0f, physics_test::kFixedSeconds);
  const glm::vec3 held = coach.transform().position();
  world.Seconds(20.0f, physics_test::kFixedSeconds);
  const float drift = glm::length(coach.transform().position() - held);
  Figure(yaw == 0.0f ? "handbrake on 10 %, facing up: drift in 20 s" : "handbrake on 10 %, facing down: drift in 20 s",
         drift * 1000.0f, "mm");
  EXPECT_LT(drift, 0.01f);
  // The drift is measured from the settled position, so it would miss a slide during the first
  // three seconds. This check catches that.
  EXPECT_NEAR(held.z, 0.0f, 0.2f);

  vehicle.handbrakeInput = 0.0f;
  world.Seconds(3.0f, physics_test::kFixedSeconds);
  // Shows that the handbrake did the holding. Rolling freely, gravity would move the coach about
  // 4.4 m in three seconds, so 1 m leaves room for resistance.
  EXPECT_GT(glm::length(coach.transform().position() - held), 1.0f) << "without the handbrake it should roll";
}

INSTANTIATE_TEST_SUITE_P(Headings, SlopeTest, testing::Values(0.0f, 180.0f),
                         [](const testing::TestParamInfo<float>& info) { return info.param == 0.0f ? "FacingUp" : "FacingDown"; });

// ---- behaviour ----

TEST(VehicleControllerTest, SteeringRightTurnsRight) {
  Track track;
  track.vehicle.steerInput = 1.0f;
  track.vehicle.throttleInput = 0.4f;
  // Five seconds. The coach begins at x = 0 facing +Z, so a right turn leads to positive x and
  // positive yaw.
  track.Steps(250);
  EXPECT_GT(track.coach.transform().position().x, 1.0f);
  const float yaw = track.coach.transform().eulerAngles().y;
  EXPECT_GT(yaw, 10.0f);
  // With the check before it, this rejects a left turn whether its yaw is given as -10 or as 350.
  EXPECT_LT(yaw, 180.0f);
}

TEST(VehicleControllerTest, NegativeThrottleReversesFromRestAndBrakesWhenMovingForward) {
  Track track;
  const float z0 = track.coach.transform().position().z;
  track.vehicle.throttleInput = -1.0f;
  track.Steps(250);
  EXPECT_LT(track.Speed(), -1.0f);
  // Reverse is limited to 15 km/h, which is 4.17 m/s; the extra 0.1 allows for a small overshoot.
  EXPECT_GE(track.Speed(), -15.0f * kKmh - 0.1f);
  EXPECT_EQ(track.vehicle.gear(), -1);
  EXPECT_LT(track.coach.transform().position().z, z0 - 3.0f);

  track.vehicle.throttleInput = 0.0f;
  track.vehicle.brakeInput = 1.0f;
  // Three seconds of braking bring the coach to rest from reversing before it is driven forwards.
  track.Steps(150);
  track.vehicle.brakeInput = 0.0f;
  track.AccelerateTo(10.0f);
  track.vehicle.throttleInput = -1.0f;
  const float before = track.Speed();
  track.Steps(25);
  // Losing more than 2 m/s in half a second takes over 4 m/s^2, so the negative throttle is acting
  // as a brake and not merely letting the coach coast.
  EXPECT_LT(track.Speed(), before - 2.0f);
  EXPECT_GT(track.vehicle.gear(), 0) << "no reverse while still rolling forwards";
}

TEST(VehicleControllerTest, KinematicHoldsTheCoachAndReleasesItAtRest) {
  Track track;
  track.AccelerateTo(10.0f);
  track.vehicle.SetKinematic(true);
  track.Steps(1);
  const glm::vec3 held = track.coach.transform().position();
  track.Steps(100);
  // The throttle is still fully open here, so this also shows that the engine cannot move a held
  // coach.
  EXPECT_EQ(track.coach.transform().position(), held);
  EXPECT_EQ(track.Speed(), 0.0f);

  // Cleared before the release; otherwise the coach would drive off and the checks for rest would
  // fail.
  track.vehicle.throttleInput = 0.0f;
  track.vehicle.SetKinematic(false);
  track.Steps(50);
  EXPECT_LT(std::abs(track.Speed()), 0.05f);
  // One second at the earlier 10 m/s would cover about 10 m, so a leftover of that speed could not
  // go unnoticed.
  EXPECT_LT(glm::length(track.coach.transform().position() - held), 0.05f);
}

TEST(VehicleControllerTest, ResetStandsTheCoachUprightWhereItIs) {
  Track track;
  engine::Transform& t = track.coach.transform();
  t.SetPositionAndRotation({30.0f, 1.3f, -1780.0f}, engine::QuatFromEuler({10.0f, 45.0f, 85.0f}));
  // One step lets the physics body take up the tipped pose before Reset has to correct it.
  track.Steps(1);
  track.vehicle.Reset();
  track.Steps(150);
  EXPECT_LT(RollDegrees(track.coach), 0.5f);
  // Reset drops the pitch of 10 and the roll of 85 degrees but keeps the heading and the place on
  // the ground. The height returns to the usual ride height, near 0.
  EXPECT_NEAR(t.eulerAngles().y, 45.0f, 0.5f);
  EXPECT_NEAR(t.position().x, 30.0f, 0.05f);
  EXPECT_NEAR(t.position().z, -1780.0f, 0.05f);
  EXPECT_NEAR(t.position().y, 0.0f, 0.1f);
  EXPECT_LT(std::abs(track.Speed()), 0.01f);
}

TEST(VehicleControllerTest, InputsThatAreNotNumbersAreIgnoredWithOneLogLine) {
  Track track;
  int warnings = 0;
  const auto listener = engine::SubscribeLog([&](const engine::LogMessage& m) { warnings += m.severity == engine::LogSeverity::Warning; });
  track.vehicle.throttleInput = NAN;
  track.vehicle.steerInput = INFINITY;
  track.Steps(100);
  engine::UnsubscribeLog(listener);
  // Two bad inputs held for 100 steps give a single warning, neither one per input nor one per
  // step.
  EXPECT_EQ(warnings, 1);
  EXPECT_LT(std::abs(track.Speed()), 0.01f);
  EXPECT_TRUE(std::isfinite(track.coach.transform().position().x));
}

TEST(VehicleControllerTest, WithoutARigidbodyItSaysSoAndDoesNothing) {
  PhysicsWorld world;
  std::vector<std::string> errors;
  const auto listener = engine::SubscribeLog([&](const engine::LogMessage& m) {
    if (m.severity == engine::LogSeverity::Error) errors.push_back(m.text);
  });
  GameObject& cart = Object("Cart", {0.0f, 1.0f, 0.0f});
  cart.AddComponent<VehicleController>().throttleInput = 1.0f;
  world.Steps(10);
  engine::UnsubscribeLog(listener);
  // One error for ten steps. The assertion also protects errors[0] below from an empty vector.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("needs an enabled Rigidbody"), std::string::npos) << errors[0];
}

TEST(VehicleControllerTest, WheelVisualsFollowTheWheels) {
  Track track;
  // Placed at the world origin, some 1800 m from the coach, so it can only match the wheel if the
  // controller moves it.
  GameObject& wheelModel = Object("WheelFL", {0.0f, 0.0f, 0.0f}, &track.coach);
  // The description is changed while the controller is off, so the visual is in place when it is
  // enabled again.
  track.vehicle.SetEnabled(false);
  track.vehicle.desc.wheels[0].visual = wheelModel.ref();
  track.vehicle.SetEnabled(true);
  track.vehicle.throttleInput = 0.5f;
  track.Steps(100);
  // Compared in the coach's own space because the coach has driven on meanwhile. Sideways and
  // lengthwise the wheel is fixed to 1 cm; the height gets 10 cm for the travel of the springs.
  const glm::vec3 local = track.coach.transform().InverseTransformPoint(wheelModel.transform().position());
  EXPECT_NEAR(local.x, -1.03f, 0.01f);
  EXPECT_NEAR(local.z, 3.2f, 0.01f);
  EXPECT_NEAR(local.y, 0.5f, 0.1f);
  EXPECT_TRUE(track.vehicle.wheels()[0].grounded);
}

}  // namespace
