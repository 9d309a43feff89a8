#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using core_test::Near;
using core_test::SameRotation;
using engine::EulerFromQuat;
using engine::QuatFromEuler;

struct AxisCase {
  std::string name;
  glm::vec3 euler;
  glm::vec3 localAxis;
  glm::vec3 expectedWorld;
};

// The sign conventions, and the order Z, then X, then Y, seen from what each axis turns into.
TEST(TransformConventions, EulerAnglesTurnAxesAsDocumented) {
  const std::vector<AxisCase> cases = {
      {"yaw turns forward to right", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {"yaw turns right to back", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {"pitch turns forward down", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"pitch turns up to forward", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"roll turns right to up", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {"roll turns up to left", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
      {"small pitch", {30, 0, 0}, {0, 0, 1}, {0, -0.5f, std::sqrt(3.0f) / 2}},
      // Pitch before yaw: forward goes down first and yaw cannot move it any more.
      {"pitch then yaw", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      // Roll before pitch: right goes up first, then pitch tips up into forward.
      {"roll then pitch", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
      // Roll before yaw: right goes up first, and yaw leaves up alone.
      {"roll then yaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  engine::Engine engine;
  engine::GameObject& object = engine::CreateGameObject("Turned");
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Near(QuatFromEuler(c.euler) * c.localAxis, c.expectedWorld));
    object.transform().SetEulerAngles(c.euler);
    EXPECT_TRUE(Near(object.transform().TransformDirection(c.localAxis), c.expectedWorld));
  }
  object.transform().SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(object.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(object.transform().right(), {0, 0, -1}));
  EXPECT_TRUE(Near(object.transform().up(), {0, 1, 0}));
}

float AngleGap(float a, float b) {
  const float gap = std::fmod(std::abs(a - b), 360.0f);
  return std::min(gap, 360.0f - gap);
}

TEST(TransformConventions, EulerFromQuatRoundTripsTheRotation) {
  // Within about 0.08° of straight up or down the roll is folded into the yaw, which moves
  // the rotation by at most that much; everywhere else the rotation comes back exactly and,
  // for pitch inside ±90°, so do the angles.
  constexpr float kExact = 1e-4f;
  constexpr float kFolded = 1.5e-3f;
  struct Case {
    glm::vec3 euler;
    bool anglesKept;  // false where another triple names the same rotation
    float tolerance = kExact;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, true},
      {{10, 20, 30}, true},
      {{-10, -20, -30}, true},
      {{45, 135, -60}, true},
      {{0, 359.9f, 0}, true},
      {{0, 180, 180}, true},
      {{0, -720, 0}, true},
      {{89, 30, 20}, true},
      {{-89, 30, 20}, true},
      {{89.5f, 10, 30}, true},
      {{-89.5f, 10, 30}, true},
      {{89.9f, 10, 30}, true},
      {{-89.9f, 200, 45}, true},
      {{89.95f, 10, 90}, false, kFolded},
      {{-89.99f, 10, 30}, false, kFolded},
      {{90, 45, 0}, false},
      {{-90, 45, 0}, false},
      {{90, 45, 30}, false},
      {{-90, 45, 30}, false},
      {{120, 10, 5}, false},
      {{-150, 300, 200}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("euler (" + std::to_string(c.euler.x) + ", " + std::to_string(c.euler.y) + ", " +
                 std::to_string(c.euler.z) + ")");
    const glm::quat rotation = QuatFromEuler(c.euler);
    const glm::vec3 back = EulerFromQuat(rotation);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(SameRotation(QuatFromEuler(back), rotation, c.tolerance));
    if (!c.anglesKept) continue;
    for (int i = 0; i < 3; ++i) EXPECT_LT(AngleGap(back[i], c.euler[i]), 0.01f) << "angle " << i << " is " << back[i];
  }
  // Exactly straight down with no roll reads back as it was written.
  EXPECT_TRUE(Near(EulerFromQuat(QuatFromEuler({90, 45, 0})), {90, 45, 0}, 1e-3f));
}

// A parent at (10, 0, 0), turned 90° to the right and scaled 2, holds a child.
class TransformHierarchy : public ::testing::Test {
 protected:
  TransformHierarchy()
      : parent(engine::CreateGameObject("Parent")), child(engine::CreateGameObject("Child", &parent)) {
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().localScale = glm::vec3(2.0f);
  }

  engine::Engine engine_;
  engine::GameObject& parent;
  engine::GameObject& child;
};

TEST_F(TransformHierarchy, LocalValuesComposeWithTheParent) {
  engine::Transform& t = child.transform();
  t.localPosition = {0, 0, 1};
  t.SetLocalEulerAngles({0, 90, 0});
  t.localScale = glm::vec3(3.0f);

  EXPECT_TRUE(Near(t.position(), {12, 0, 0}));
  EXPECT_TRUE(SameRotation(t.rotation(), QuatFromEuler({0, 180, 0})));
  EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.eulerAngles(), {0, 180, 0}, 1e-3f));
  EXPECT_TRUE(Near(t.localEulerAngles(), {0, 90, 0}, 1e-3f));
  EXPECT_TRUE(Near(t.lossyScale(), glm::vec3(6.0f)));
}

TEST_F(TransformHierarchy, WorldSettersWorkOutTheLocalValues) {
  engine::Transform& t = child.transform();
  t.SetPosition({10, 0, 4});
  EXPECT_TRUE(Near(t.localPosition, {-2, 0, 0}));
  EXPECT_TRUE(Near(t.position(), {10, 0, 4}));

  const glm::quat wanted = QuatFromEuler({20, -30, 10});
  t.SetRotation(wanted);
  EXPECT_TRUE(SameRotation(t.rotation(), wanted));
  EXPECT_TRUE(SameRotation(t.localRotation, QuatFromEuler({0, -90, 0}) * wanted));

  t.SetEulerAngles({0, 45, 0});
  EXPECT_TRUE(Near(t.eulerAngles(), {0, 45, 0}, 1e-3f));
  EXPECT_TRUE(Near(t.localEulerAngles(), {0, 315, 0}, 1e-3f));
}

TEST_F(TransformHierarchy, TransformPointAndItsInverse) {
  engine::Transform& t = child.transform();
  t.localPosition = {0, 0, 1};
  t.SetLocalEulerAngles({0, 90, 0});
  parent.transform().localScale = {2, 1, 0.5f};  // unequal scale: points must still round-trip

  const glm::vec3 origin = t.TransformPoint({0, 0, 0});
  EXPECT_TRUE(Near(origin, t.position()));
  EXPECT_TRUE(Near(parent.transform().TransformPoint({1, 0, 1}), {10.5f, 0, -2}));
  for (const glm::vec3 local : {glm::vec3(0, 0, 1), glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 7), glm::vec3(0)}) {
    const glm::vec3 world = t.TransformPoint(local);
    EXPECT_TRUE(Near(t.InverseTransformPoint(world), local));
  }
  EXPECT_TRUE(Near(t.InverseTransformPoint(t.position()), {0, 0, 0}));
}

TEST_F(TransformHierarchy, SetParentKeepingTheWorldPlace) {
  engine::GameObject& loose = engine::CreateGameObject("Loose");
  loose.transform().localPosition = {5, 1, 2};
  loose.transform().SetLocalEulerAngles({0, 30, 0});
  const glm::quat rotation = loose.transform().rotation();

  loose.SetParent(&parent, true);
  EXPECT_EQ(loose.parent(), &parent);
  EXPECT_TRUE(Near(loose.transform().position(), {5, 1, 2}));
  EXPECT_TRUE(SameRotation(loose.transform().rotation(), rotation));
  EXPECT_TRUE(Near(loose.transform().lossyScale(), glm::vec3(1.0f)));

  loose.SetParent(nullptr, true);
  EXPECT_EQ(loose.parent(), nullptr);
  EXPECT_TRUE(Near(loose.transform().localPosition, {5, 1, 2}));
  EXPECT_TRUE(SameRotation(loose.transform().localRotation, rotation));
  EXPECT_TRUE(Near(loose.transform().localScale, glm::vec3(1.0f)));
}

TEST_F(TransformHierarchy, SetParentKeepingTheLocalValues) {
  engine::GameObject& loose = engine::CreateGameObject("Loose");
  loose.transform().localPosition = {0, 0, 1};

  loose.SetParent(&parent, false);
  EXPECT_TRUE(Near(loose.transform().localPosition, {0, 0, 1}));
  EXPECT_TRUE(Near(loose.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(Near(loose.transform().forward(), {1, 0, 0}));
}

struct LookCase {
  std::string name;
  glm::vec3 target;
  glm::vec3 expectedForward;
};

TEST_F(TransformHierarchy, LookAtPointsForwardAtTheTarget) {
  // From (2, 0, 0) in the world (child of the turned, scaled parent), so the parent's turn
  // must not leak into the result.
  child.transform().SetPosition({2, 0, 0});
  child.transform().SetLocalEulerAngles({0, 0, 0});
  const std::vector<LookCase> cases = {
      {"ahead", {2, 0, 10}, {0, 0, 1}},
      {"to the right", {12, 0, 0}, {1, 0, 0}},
      {"behind", {2, 0, -3}, {0, 0, -1}},
      {"down ahead", {2, -5, 5}, {0, -std::sqrt(0.5f), std::sqrt(0.5f)}},
      {"straight up", {2, 10, 0}, {0, 1, 0}},
      {"nearly straight up", {2.001f, 10, 0}, glm::normalize(glm::vec3(0.001f, 10, 0))},
      {"straight down", {2, -10, 0}, {0, -1, 0}},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    child.transform().LookAt(c.target);
    const glm::quat r = child.transform().rotation();
    ASSERT_TRUE(std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
    EXPECT_TRUE(Near(child.transform().forward(), c.expectedForward));
    // Up stays on the world's upper side (or level when looking straight up or down).
    EXPECT_GE(child.transform().up().y, -1e-4f);
  }
  child.transform().LookAt({2, -5, 5});
  EXPECT_TRUE(Near(child.transform().eulerAngles(), {45, 0, 0}, 1e-3f));
}

}  // namespace
