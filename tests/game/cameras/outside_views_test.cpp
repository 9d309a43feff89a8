// The follow, eagle and orbit views: where they put the camera, how they lag, how the orbit is
// turned, and that none of them goes through the ground.

#include <cmath>
#include <string>

#include "camera_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/triangle_mesh.h"
#include "game/cameras/ground_clearance.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"

namespace lintas {
namespace {

using Mode = CameraController::Mode;

// Measuring in the bus's directions lets one check serve every heading: x is the sideways offset
// and a negative z is behind the bus.
class OutsideViewTest : public cameras_test::CameraTest {
 protected:
  // The camera's place relative to the bus, in the bus's own directions.
  static glm::vec3 InBusSpace(const engine::GameObject& bus, const engine::Transform& camera) {
    return bus.transform().InverseTransformPoint(camera.position());
  }
};

TEST_F(OutsideViewTest, FollowSitsBehindAndAboveTheBusLookingAtIt) {
  // Away from the origin and turned by 90 degrees, so an offset applied along the world's axes
  // instead of the bus's would fail.
  engine::GameObject& bus = MakeBus({10.0f, 0.0f, 10.0f}, 90.0f);
  CameraController& rig = MakeRig();
  Frames(1);
  const glm::vec3 local = InBusSpace(bus, rig.transform());
  EXPECT_NEAR(local.x, 0.0f, 1e-3f);
  EXPECT_NEAR(local.z, -rig.Follow.distance, 1e-3f);
  // Height is measured from the rig's target, not from the bus's own origin. The aim is taken from
  // the same point, raised by lookAtHeight.
  EXPECT_NEAR(rig.transform().position().y, rig.target->position().y + rig.Follow.height, 1e-3f);
  const glm::vec3 aim = rig.target->position() + glm::vec3(0.0f, rig.Follow.lookAtHeight, 0.0f);
  cameras_test::ExpectNearVec(rig.transform().forward(), glm::normalize(aim - rig.transform().position()));
}

TEST_F(OutsideViewTest, FollowSwingsRoundBehindTheBusAfterATurnWithDamping) {
  engine::GameObject& bus = MakeBus();
  CameraController& rig = MakeRig();
  // The rig settles behind the unturned bus first, so that the turn on the next line is something
  // it has to catch up with.
  Frames(1);
  bus.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Frames(1);
  EXPECT_GT(rig.Follow.currentYaw, 0.0f);
  EXPECT_LT(rig.Follow.currentYaw, 10.0f);  // lags: a 90-degree turn is not followed at once
  Seconds(5.0f);
  EXPECT_NEAR(rig.Follow.currentYaw, 90.0f, 0.1f);
  EXPECT_NEAR(InBusSpace(bus, rig.transform()).x, 0.0f, 0.05f);
}

TEST_F(OutsideViewTest, TheEagleViewIsHigherAndFurtherThanTheFollowView) {
  MakeBus();
  CameraController& rig = MakeRig();
  Frames(1);
  const glm::vec3 follow = rig.transform().position();
  // CameraAtret switches the rig to the eagle view. A single frame follows, so the extra 5 m of
  // height must be there at once and not be eased in.
  rig.CameraAtret();
  Frames(1);
  const glm::vec3 eagle = rig.transform().position();
  EXPECT_GT(eagle.y, follow.y + 5.0f);
  // The bus faces +z from the origin, so a smaller z is further behind it.
  EXPECT_LT(eagle.z, follow.z);
}

TEST_F(OutsideViewTest, OrbitTurnsByOneFingerDragAndByTheStick) {
  MakeBus();
  CameraController& rig = MakeRig();
  rig.mode = Mode::Orbit;
  Frames(1);
  // The landing gets its own frame, which gives the following move a start point: 700 - 600 = 100
  // px of drag.
  engine::Input::FeedTouch(0, engine::TouchPhase::Began, {600.0f, 300.0f});
  Frames(1);
  engine::Input::FeedTouch(0, engine::TouchPhase::Moved, {700.0f, 300.0f});
  Frames(1);
  EXPECT_NEAR(rig.Orbit.yaw, 100.0f * rig.Orbit.dragDegreesPerPixel, 1e-3f);
  engine::Input::FeedTouch(0, engine::TouchPhase::Ended, {700.0f, 300.0f});
  Frames(1);
  // Dragging right turns the view right: the camera swings round to the bus's left.
  EXPECT_LT(rig.transform().position().x, 0.0f);
  EXPECT_GT(rig.transform().forward().x, 0.0f);

  const float yawBefore = rig.Orbit.yaw;
  engine::VirtualInput::SetAxis("Camera X", 1.0f);
  // 30 frames of 1/60 s are half a second, hence the factor 0.5 below. The stick turns by time,
  // the finger by pixels.
  Frames(30);
  engine::VirtualInput::SetAxis("Camera X", 0.0f);
  EXPECT_NEAR(rig.Orbit.yaw - yawBefore, rig.Orbit.stickDegreesPerSecond * 0.5f, 0.1f);
}

TEST_F(OutsideViewTest, AFingerOnTheControlsDoesNotTurnTheOrbitButASecondFingerDoes) {
  engine::CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
  engine::GameObject& canvas = engine::CreateUiObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& pedal = engine::CreateUiObject("Pedal", &canvas);
  engine::RectTransform& rect = *engine::RectOf(pedal);
  // With both anchors on the canvas corner, anchoredPosition is counted from that corner, so the
  // touch at (100, 100) lands on the pedal.
  rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
  rect.anchoredPosition = {100.0f, 100.0f};
  rect.sizeDelta = {120.0f, 120.0f};
  pedal.AddComponent<engine::Image>();
  MakeBus();
  CameraController& rig = MakeRig();
  rig.mode = Mode::Orbit;
  Frames(1);
  engine::Input::FeedTouch(0, engine::TouchPhase::Began, {100.0f, 100.0f});
  Frames(1);
  engine::Input::FeedTouch(0, engine::TouchPhase::Moved, {300.0f, 120.0f});  // slides off the pedal
  Frames(1);
  // What a finger lands on decides whom it belongs to for the whole touch. Sliding 200 px off the
  // pedal does not hand it over to the orbit.
  EXPECT_FLOAT_EQ(rig.Orbit.yaw, 0.0f);
  engine::Input::FeedTouch(1, engine::TouchPhase::Began, {900.0f, 400.0f});
  Frames(1);
  // Both fingers move in the same frame by opposite amounts, +50 and -50 px. If the pedal's finger
  // counted too, the two would cancel out and the yaw would stay at 0; only the second finger's
  // -50 may arrive.
  engine::Input::FeedTouch(0, engine::TouchPhase::Moved, {350.0f, 120.0f});
  engine::Input::FeedTouch(1, engine::TouchPhase::Moved, {850.0f, 400.0f});
  Frames(1);
  EXPECT_NEAR(rig.Orbit.yaw, -50.0f * rig.Orbit.dragDegreesPerPixel, 1e-3f);
}

TEST_F(OutsideViewTest, OrbitPitchAndZoomStayWithinTheirLimits) {
  MakeBus();
  CameraController& rig = MakeRig();
  rig.mode = Mode::Orbit;
  Frames(1);
  engine::VirtualInput::SetAxis("Camera Y", -1.0f);  // stick down: look from above
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(rig.Orbit.pitch, rig.Orbit.maxPitch);
  engine::VirtualInput::SetAxis("Camera Y", 1.0f);
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(rig.Orbit.pitch, rig.Orbit.minPitch);
  // A virtual axis keeps its value until it is set again, so the stick is centred before the zoom
  // is tested.
  engine::VirtualInput::SetAxis("Camera Y", 0.0f);
  // Forty full notches are far more than needed, so the distance must stop at its minimum. A
  // positive notch brings this view nearer.
  for (int i = 0; i < 40; ++i) {
    engine::Input::FeedAxisMotion("Mouse ScrollWheel", 1.0f);
    Frames(1);
  }
  EXPECT_FLOAT_EQ(rig.Orbit.distance, rig.Orbit.minDistance);
}

// Ground that rises behind the bus, higher than any view would sit: a flat road at y = 0 and a
// block whose top is at `kBankTop`, from 3 m behind the bus's tail backwards.
constexpr float kBankTop = 12.0f;

// Runs the same drive-free scene once for each outside view. The physics system is added before
// the road and the bank are made, so both are part of the world from its first step.
class GroundTest : public OutsideViewTest, public ::testing::WithParamInterface<Mode> {
 protected:
  GroundTest() : physics_(engine_.AddSystem<engine::PhysicsSystem>()) {
    engine::GameObject& road = engine::CreateGameObject("Road");
    road.AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({400.0f, 400.0f});
    engine::GameObject& bank = engine::CreateGameObject("Bank");
    // The box is 200 m deep and centred at z = -109, so its front face is at z = -9. The bus's
    // shell ends at z = -6, which leaves the 3 m gap. Centred at half its height, it stands on y =
    // 0 with its top at kBankTop.
    bank.transform().SetPosition({0.0f, kBankTop / 2.0f, -109.0f});
    bank.AddComponent<engine::BoxCollider>().size = {200.0f, kBankTop, 200.0f};
  }
  engine::PhysicsSystem& physics_;
};

TEST_P(GroundTest, TheCameraStaysAboveTheGroundBehindTheBus) {
  engine::GameObject& bus = MakeBus();
  // The bus's own box must not count as ground.
  engine::GameObject& shell = engine::CreateGameObject("Shell", &bus);
  shell.AddComponent<engine::BoxCollider>().size = {2.5f, 3.4f, 12.0f};
  shell.transform().localPosition = {0.0f, 1.7f, 0.0f};
  // Kinematic, so gravity does not move the bus while the camera is being measured.
  bus.AddComponent<engine::Rigidbody>().isKinematic = true;
  Frames(1, 0.02f);  // one physics step, so the ray has a world to hit from the rig's first frame
  CameraController& rig = MakeRig();
  rig.mode = GetParam();
  if (GetParam() == Mode::Orbit) {
    engine::VirtualInput::SetAxis("Camera Y", 1.0f);  // pitch as low as it goes
  }
  // Each of the 120 frames is checked, not just the last, because a camera that eases into place
  // could dip through the bank on its way.
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const glm::vec3 at = rig.transform().position();
    // Past z = -9 the camera is over the bank and must be at 13 m or higher; in front of it the
    // road at 0 asks for only 1 m.
    const float ground = at.z < -9.0f ? kBankTop : 0.0f;
    ASSERT_GE(at.y, ground + 1.0f - 1e-3f) << "frame " << frame << " z " << at.z;
  }
  // The camera fixture resets Input but makes no call to reset VirtualInput, so the test centres
  // the stick itself before the next one runs.
  engine::VirtualInput::SetAxis("Camera Y", 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Views, GroundTest, ::testing::Values(Mode::Follow, Mode::EagleView, Mode::Orbit),
                         [](const auto& info) { return std::string(info.param == Mode::Follow      ? "Follow"
                                                                   : info.param == Mode::EagleView ? "EagleView"
                                                                                                   : "Orbit"); });

TEST_F(OutsideViewTest, WithoutAPhysicsWorldTheGroundIsLevelWithTheBus) {
  engine::GameObject& bus = MakeBus({0.0f, 4.0f, 0.0f});
  const engine::Transform& point = *bus.GetComponent<VehicleViewConfig>()->lookAtPoint;
  // With no world to cast a ray into, the bus's own height of 4 serves as the ground. Keeping 1.5
  // m clear lifts a camera at 2 to 5.5, while one at 9 is already high enough and keeps its
  // height.
  EXPECT_FLOAT_EQ(GroundHeightBelow({0.0f, 0.0f, -20.0f}, &point), 4.0f);
  EXPECT_FLOAT_EQ(KeepAboveGround({0.0f, 2.0f, -20.0f}, &point, 1.5f).y, 5.5f);
  EXPECT_FLOAT_EQ(KeepAboveGround({0.0f, 9.0f, -20.0f}, &point, 1.5f).y, 9.0f);
}

}  // namespace
}  // namespace lintas
