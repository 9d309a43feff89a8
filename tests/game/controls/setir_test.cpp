// The steering wheel driven through the event system, as a finger would turn it.

#include "game/controls/setir.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace lintas {
namespace {

constexpr glm::vec2 kCentre{300.0f, 200.0f};

class SetirTest : public controls_test::ControlsTest {
 protected:
  SetirTest() {
    engine::GameObject& image = MakeElement("Setir", kCentre, {240.0f, 240.0f});
    image.tag = "Setir";
    group_ = &image.AddComponent<engine::CanvasGroup>();
    wheel_ = &image.AddComponent<Setir>();
    wheel_->setir = image.AddComponent<engine::Image>();
    Frames(1);
  }
  // A point on a circle round the centre, `degrees` clockwise from straight above.
  static glm::vec2 OnCircle(float degrees, float radius = 100.0f) {
    const float r = glm::radians(degrees);
    return kCentre + radius * glm::vec2(std::sin(r), std::cos(r));
  }
  // Press at `from`, then drag round in 1-degree steps with a frame after each. The step that
  // lands on the vertical through the centre counts against the turn, so a circle comes out a
  // few degrees short of 360, as the wheel's rule says it should.
  void TurnFinger(float fromDegrees, float toDegrees) {
    events_->PointerDown(OnCircle(fromDegrees).x, OnCircle(fromDegrees).y);
    Frames(1);
    const float step = toDegrees > fromDegrees ? 1.0f : -1.0f;
    for (float a = fromDegrees + step; step > 0 ? a <= toDegrees : a >= toDegrees; a += step) {
      events_->PointerDrag(OnCircle(a).x, OnCircle(a).y);
      Frames(1);
    }
  }
  void Release(float atDegrees) {
    events_->PointerEndDrag(OnCircle(atDegrees).x, OnCircle(atDegrees).y);
    events_->PointerUp(OnCircle(atDegrees).x, OnCircle(atDegrees).y);
  }

  engine::CanvasGroup* group_ = nullptr;
  Setir* wheel_ = nullptr;
};

TEST_F(SetirTest, OneClockwiseCircleTurnsAboutThreeHundredSixtyDegrees) {
  EXPECT_FLOAT_EQ(group_->alpha, 0.5f);
  EXPECT_EQ(wheel_->wheelCenter, kCentre);
  TurnFinger(0.0f, 360.0f);
  EXPECT_NEAR(wheel_->wheelAngle, 360.0f, 5.0f);
  EXPECT_TRUE(wheel_->isPressed());
  EXPECT_FLOAT_EQ(group_->alpha, 1.0f);
}

TEST_F(SetirTest, AQuarterTurnTurnsTheImageClockwise) {
  TurnFinger(0.0f, 90.0f);
  EXPECT_NEAR(wheel_->wheelAngle, 90.0f, 0.5f);
  const glm::vec3 top = wheel_->wheelRect->gameObject().transform().localRotation * glm::vec3(0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(top.x, 1.0f, 0.01f) << "the top of the wheel should now point right";
}

TEST_F(SetirTest, TheAngleStopsAtTheLimitEitherWay) {
  TurnFinger(0.0f, 700.0f);
  EXPECT_FLOAT_EQ(wheel_->wheelAngle, 500.0f);
  EXPECT_FLOAT_EQ(wheel_->GetInput(), 1.0f);
  TurnFinger(700.0f, -700.0f);
  EXPECT_FLOAT_EQ(wheel_->wheelAngle, -500.0f);
  EXPECT_FLOAT_EQ(wheel_->GetInput(), -1.0f);
}

TEST_F(SetirTest, AFingerOnTheCentreHoldsWithoutTurning) {
  events_->PointerDown(kCentre.x, kCentre.y);
  Frames(1);
  for (int i = 0; i < 12; ++i) {
    // Circling within the 5-pixel dead zone; the first move is past the event system's drag slop.
    const glm::vec2 p = i == 0 ? kCentre + glm::vec2(0.0f, 20.0f) : kCentre + 4.0f * glm::vec2(std::sin(i * 0.5f), std::cos(i * 0.5f));
    events_->PointerDrag(p.x, p.y);
    if (i == 0) continue;
    Frames(1);
  }
  Frames(1);
  EXPECT_TRUE(wheel_->isHold);
  EXPECT_NEAR(wheel_->wheelAngle, 0.0f, 1e-4f);
}

TEST_F(SetirTest, ReleasedItSpringsBackTenDegreesAFrame) {
  wheel_->wheelAngle = 95.0f;
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    seen.push_back(wheel_->wheelAngle);
  }
  const std::vector<float> expected = {85, 75, 65, 55, 45, 35, 25, 15, 5, 0};
  EXPECT_EQ(seen, expected);
  wheel_->wheelAngle = -15.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(wheel_->wheelAngle, 0.0f);
}

TEST_F(SetirTest, ATapWithoutADragLeavesTheWheelHeld) {
  events_->PointerDown(OnCircle(90.0f).x, OnCircle(90.0f).y);
  events_->PointerUp(OnCircle(90.0f).x, OnCircle(90.0f).y);
  Frames(3);
  EXPECT_TRUE(wheel_->isHold);
  EXPECT_FLOAT_EQ(group_->alpha, 1.0f);
  TurnFinger(90.0f, 120.0f);
  Release(120.0f);
  Frames(1);
  EXPECT_FALSE(wheel_->isHold);
  EXPECT_FLOAT_EQ(group_->alpha, 0.5f);
}

TEST_F(SetirTest, NotInteractableAHeldWheelNeitherTurnsNorBrightens) {
  wheel_->Interactable = false;
  TurnFinger(0.0f, 90.0f);
  EXPECT_FLOAT_EQ(wheel_->wheelAngle, 0.0f);
  EXPECT_FLOAT_EQ(group_->alpha, 0.5f);
}

TEST_F(SetirTest, InputRoundsHundredthsHalfToEvenAndAngleRoundsDown) {
  struct Case {
    float angle;
    float input;
    int whole;
  };
  const Case cases[] = {{250.0f, 0.5f, 250}, {-500.0f, -1.0f, -500}, {1.0f, 0.0f, 1},      {2.5f, 0.0f, 2},
                        {7.5f, 0.02f, 7},    {62.5f, 0.12f, 62},    {67.5f, 0.14f, 67},   {-0.5f, 0.0f, -1},
                        {-7.5f, -0.02f, -8}, {0.0f, 0.0f, 0}};
  for (const Case& c : cases) {
    wheel_->wheelAngle = c.angle;
    EXPECT_FLOAT_EQ(wheel_->GetInput(), c.input) << c.angle;
    EXPECT_EQ(wheel_->GetAngle(), c.whole) << c.angle;
  }
}

}  // namespace
}  // namespace lintas
