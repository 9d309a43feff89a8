// CameraMove: the touch orbit of the garage, its pitch limits, zoom and pinch.

#include "game/cameras/camera_move.h"

#include <string>

#include "camera_fixture.h"

namespace lintas {
namespace {

// The orbit target stands at y = 1, so a camera that aimed at the world origin instead of the
// target would show up in the position and direction checks.
class CameraMoveTest : public cameras_test::CameraTest {
 protected:
  CameraMoveTest() {
    target_ = &engine::CreateGameObject("Showroom");
    target_->transform().SetPosition({0.0f, 1.0f, 0.0f});
  }
  // Places the camera 1 m above and 3 m behind the target. pinchSpeed is set to 1 so that a pinch
  // changes the distance by a tenth of the pixels the spacing changes, which keeps the expected
  // numbers easy to follow.
  CameraMove& MakeMove(bool canDrag = true) {
    engine::GameObject& camera = MakeCameraObject("OrbitCamera");
    camera.transform().SetPosition({0.0f, 2.0f, -3.0f});
    auto& move = camera.AddComponent<CameraMove>();
    move.target = target_->transform();
    move.canDrag = canDrag;
    move.pinchSpeed = 1.0f;
    return move;
  }
  // Gives each phase a frame of its own, so the component sees the finger land, move and lift one
  // after the other. The finger ends up lifted, so the same id can start another drag.
  void Drag(int finger, glm::vec2 from, glm::vec2 to) {
    engine::Input::FeedTouch(finger, engine::TouchPhase::Began, from);
    Frames(1);
    engine::Input::FeedTouch(finger, engine::TouchPhase::Moved, to);
    Frames(1);
    engine::Input::FeedTouch(finger, engine::TouchPhase::Ended, to);
    Frames(1);
  }
  // Two fingers put down at a spacing, then moved symmetrically to another in one frame.
  void Pinch(float fromSpacing, float toSpacing) {
    // Both fingers are still down when this returns. A test that pinches twice has to send Ended
    // for each of them in between.
    const glm::vec2 middle{640.0f, 360.0f};
    engine::Input::FeedTouch(0, engine::TouchPhase::Began, middle - glm::vec2(fromSpacing / 2.0f, 0.0f));
    engine::Input::FeedTouch(1, engine::TouchPhase::Began, middle + glm::vec2(fromSpacing / 2.0f, 0.0f));
    Frames(1);
    engine::Input::FeedTouch(0, engine::TouchPhase::Moved, middle - glm::vec2(toSpacing / 2.0f, 0.0f));
    engine::Input::FeedTouch(1, engine::TouchPhase::Moved, middle + glm::vec2(toSpacing / 2.0f, 0.0f));
    Frames(1);
  }

  engine::GameObject* target_ = nullptr;
};

TEST_F(CameraMoveTest, ClampAngleFoldsOnceThenClamps) {
  struct Case { float angle, expected; };
  // Only one turn is taken off: 420 becomes 60, but 760 becomes 400 and is cut to 80. -330 is
  // clamped to 10 as it stands, since adding a turn would have given 30; -400 becomes -40 and so
  // also ends at 10.
  for (const Case& c : {Case{45.0f, 45.0f}, Case{5.0f, 10.0f}, Case{95.0f, 80.0f}, Case{420.0f, 60.0f},
                        Case{760.0f, 80.0f}, Case{-330.0f, 10.0f}, Case{-400.0f, 10.0f}}) {
    EXPECT_FLOAT_EQ(CameraMove::ClampAngle(c.angle, 10.0f, 80.0f), c.expected) << c.angle;
  }
}

TEST_F(CameraMoveTest, WithCanDragFalseTheCameraNeverMoves) {
  CameraMove& move = MakeMove(false);
  const glm::vec3 start = move.transform().position();
  const glm::quat facing = move.transform().rotation();
  Drag(0, {100.0f, 100.0f}, {400.0f, 300.0f});
  Pinch(100.0f, 400.0f);
  Seconds(1.0f);
  cameras_test::ExpectNearVec(move.transform().position(), start, 0.0f);
  EXPECT_EQ(move.transform().rotation(), facing);
}

TEST_F(CameraMoveTest, OrbitsTheTargetAtItsDistanceAndTakesTheNewYawAfterAThirdOfASecond) {
  CameraMove& move = MakeMove();
  move.yOffset = 0.5f;
  Frames(1);
  // The first frame must not jump to the new yaw. The exact match after 0.35 s, which is 21
  // frames, means the turn ends on its goal and does not merely creep towards it.
  EXPECT_NE(move.x, move.newXValue);
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(move.x, move.newXValue);
  const glm::vec3 centre = target_->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  EXPECT_NEAR(glm::distance(move.transform().position(), centre), move.distance, 1e-3f);
  cameras_test::ExpectNearVec(move.transform().forward(), glm::normalize(centre - move.transform().position()));
}

TEST_F(CameraMoveTest, DraggingTurnsThePitchOnlyWithinItsLimits) {
  CameraMove& move = MakeMove();
  // Lets the opening turn finish first, so that x rests on newXValue and the drag's 10 px to the
  // right can be measured from there.
  Seconds(0.5f);
  move.y = 45.0f;
  Drag(0, {600.0f, 600.0f}, {610.0f, 100.0f});  // a long drag down raises the camera
  EXPECT_FLOAT_EQ(move.y, static_cast<float>(move.yMaxLimit));
  EXPECT_NEAR(move.x, move.newXValue + 10.0f * move.xSpeed * 0.02f, 1e-3f);
  Drag(0, {600.0f, 100.0f}, {600.0f, 700.0f});
  EXPECT_FLOAT_EQ(move.y, static_cast<float>(move.yMinLimit));
  EXPECT_GE(move.transform().position().y, target_->transform().position().y);
}

TEST_F(CameraMoveTest, SpreadingFingersMoveTheCameraAwayAndClosingBringsItNearer) {
  CameraMove& move = MakeMove();
  // Raised so that the limit does not cut the expected 30: the pinch adds 200 / 10 = 20 to a
  // distance of 10.
  move.maxDistance = 100.0f;
  move.distance = 10.0f;
  Seconds(0.5f);
  Pinch(100.0f, 300.0f);
  // The fingers' movements differ by 200 px: 200 * pinchSpeed / 10.
  EXPECT_NEAR(move.distance, 30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(move.curDist, 300.0f);
  EXPECT_FLOAT_EQ(move.lastDist, 300.0f);
  engine::Input::FeedTouch(0, engine::TouchPhase::Ended, {0.0f, 0.0f});
  engine::Input::FeedTouch(1, engine::TouchPhase::Ended, {0.0f, 0.0f});
  Frames(1);
  // The stale spacing must not count. The fingers close by 100 px, so the distance goes from 30 to
  // 20, whatever the earlier pinch left behind.
  move.lastDist = 1000.0f;  // as after a wide pinch
  Pinch(300.0f, 200.0f);
  EXPECT_NEAR(move.distance, 20.0f, 1e-3f);
}

TEST_F(CameraMoveTest, ThePinchedDistanceIsHeldToItsLimitsFromTheNextFrame) {
  CameraMove& move = MakeMove();
  move.minDistance = 0.5f;
  move.maxDistance = 1.5f;
  Seconds(0.5f);
  Pinch(100.0f, 500.0f);
  // The pinch adds 400 / 10 = 40 and may overshoot for this one frame; the limit takes hold in the
  // next.
  EXPECT_GT(move.distance, 1.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(move.distance, 1.5f);
}

TEST_F(CameraMoveTest, TheScrollWheelZoomsByItsShareOfTheDistanceWithinTheLimits) {
  CameraMove& move = MakeMove();
  move.distance = 1.0f;
  Seconds(0.5f);
  // The wheel's value is a share of the current distance: 1 + 1 * 0.25 = 1.25. The next motion
  // would double that to 2.5 and stops at maxDistance, and -0.9 would leave a tenth and stops at
  // minDistance.
  engine::Input::FeedAxisMotion("Mouse ScrollWheel", 0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(move.distance, 1.25f);
  engine::Input::FeedAxisMotion("Mouse ScrollWheel", 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(move.distance, move.maxDistance);
  engine::Input::FeedAxisMotion("Mouse ScrollWheel", -0.9f);
  Frames(1);
  EXPECT_FLOAT_EQ(move.distance, move.minDistance);
}

}  // namespace
}  // namespace lintas
