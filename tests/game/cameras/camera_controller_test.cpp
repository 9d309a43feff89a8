// The camera rig: mode cycling, the mirror, the direct selections, the attach views and how
// the target is found.

#include "game/cameras/camera_controller.h"

#include <string>
#include <vector>

#include "camera_fixture.h"
#include "engine/physics/rigidbody.h"
#include "support/log_capture.h"

namespace lintas {
namespace {

using Mode = CameraController::Mode;

// Reaches the rig's operations by name through reflection, as well as by direct calls.
class CameraControllerTest : public cameras_test::CameraTest {
 protected:
  void Call(CameraController& rig, const std::string& op) {
    const engine::OpInfo* info = engine::ClassInfo::Of<CameraController>().FindOp(op);
    // A fatal check in a helper leaves only the helper: an unknown name is recorded as a failure,
    // but the calling test goes on.
    ASSERT_NE(info, nullptr) << op;
    info->invoke(&rig, {});
  }
};

TEST_F(CameraControllerTest, NextCameraModeCyclesFromFollowAndShowsTheMirrorOnlyForTheDriver) {
  MakeBus();
  CameraController& rig = MakeRig();
  // Turned on beforehand, so the first step proves that the cycle also hides the mirror and does
  // not merely leave it off.
  mirror_->SetActive(true);
  Frames(1);
  ASSERT_EQ(rig.mode, Mode::Follow);
  struct Step { Mode mode; bool mirror; };
  const std::vector<Step> expected{{Mode::EagleView, false}, {Mode::Orbit, false}, {Mode::Kernet, false},
                                   {Mode::Supir, true}, {Mode::Follow, false}};
  for (const Step& step : expected) {
    Call(rig, "NextCameraMode");
    EXPECT_EQ(rig.mode, step.mode);
    EXPECT_EQ(mirror_->activeSelf(), step.mirror) << static_cast<int>(step.mode);
    Frames(1);
    // The mode changes with the call, but m_prevMode catches up only when a frame has carried out
    // the switch.
    EXPECT_EQ(rig.m_prevMode, step.mode);
  }
}

// A direct call still reaches a disabled component, so the method has to check for that itself.
TEST_F(CameraControllerTest, NextCameraModeDoesNothingWhileTheRigIsDisabled) {
  MakeBus();
  CameraController& rig = MakeRig();
  Frames(1);
  rig.SetEnabled(false);
  rig.NextCameraMode();
  EXPECT_EQ(rig.mode, Mode::Follow);
  EXPECT_FALSE(mirror_->activeSelf());
}

// An operation's name and the mode it has to select.
struct SelectCase {
  const char* op;
  Mode mode;
};

class DirectSelectionTest : public CameraControllerTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(DirectSelectionTest, StoresTheModeAndSwitchesOnTheNextFrameWithoutTouchingTheMirror) {
  MakeBus();
  CameraController& rig = MakeRig();
  // None of the cases selects Orbit, so each one is a real change of mode.
  rig.mode = Mode::Orbit;
  Frames(1);
  Call(rig, GetParam().op);
  EXPECT_EQ(rig.mode, GetParam().mode);
  // Between the call and the next frame the two fields differ, and that difference is what
  // triggers the switch.
  EXPECT_EQ(rig.m_prevMode, Mode::Orbit);
  EXPECT_FALSE(mirror_->activeSelf());
  Frames(1);
  EXPECT_EQ(rig.m_prevMode, GetParam().mode);
  EXPECT_FALSE(mirror_->activeSelf());
}

// The operation's name becomes part of the test's name, so it must be unique here and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, DirectSelectionTest,
                         ::testing::Values(SelectCase{"CameraSopir", Mode::Supir}, SelectCase{"CameraKernet", Mode::Follow},
                                           SelectCase{"CameraAtret", Mode::EagleView},
                                           SelectCase{"CameraFollow", Mode::Follow}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_F(CameraControllerTest, CameraSopirPutsTheCameraInTheDriversSeatOnTheNextFrame) {
  engine::GameObject& bus = MakeBus({5.0f, 0.0f, -20.0f}, 90.0f);
  CameraController& rig = MakeRig();
  Frames(1);
  rig.CameraSopir();
  // Both references stay bound to live transforms, so the checks after the frame read the new
  // positions.
  const engine::Transform& seat = *bus.GetComponent<VehicleViewConfig>()->driverView;
  const engine::Transform& camera = rig.transform();
  EXPECT_GT(glm::distance(camera.position(), seat.position()), 1.0f);  // still the follow view
  Frames(1);
  cameras_test::ExpectNearVec(camera.position(), seat.position());
  cameras_test::ExpectNearVec(camera.forward(), seat.forward());
  // The bus is turned by 90 degrees, so the seat's forward direction is world +X.
  cameras_test::ExpectNearVec(camera.forward(), {1.0f, 0.0f, 0.0f});
  EXPECT_FALSE(mirror_->activeSelf());
}

TEST_F(CameraControllerTest, TheAttachViewsRideWithTheBus) {
  engine::GameObject& bus = MakeBus();
  CameraController& rig = MakeRig();
  rig.mode = Mode::Kernet;
  Frames(1);
  bus.transform().SetPosition({0.0f, 0.0f, 30.0f});
  bus.transform().SetEulerAngles({0.0f, -45.0f, 0.0f});
  // One frame is enough: the attached camera takes on the new position and heading without easing
  // towards them.
  Frames(1);
  const engine::Transform& door = *bus.GetComponent<VehicleViewConfig>()->kenekView;
  cameras_test::ExpectNearVec(rig.transform().position(), door.position());
  cameras_test::ExpectNearVec(rig.transform().forward(), door.forward());
}

// Where the conductor's view sits when the bus lacks some of its points.
struct KenekCase {
  const char* name;
  bool viewConfig;
  // Only looked at when viewConfig is true, since without a config there is no reference to clear.
  bool kenekView;
  const char* expectedAt;  // a child of the bus by name, or "" for the bus itself
};

class KenekFallbackTest : public CameraControllerTest, public ::testing::WithParamInterface<KenekCase> {};

TEST_P(KenekFallbackTest, PinsTheCameraToWhatTheBusHas) {
  const KenekCase& c = GetParam();
  engine::GameObject& bus = MakeBus({3.0f, 0.0f, 7.0f}, 30.0f, c.viewConfig);
  if (c.viewConfig && !c.kenekView) bus.GetComponent<VehicleViewConfig>()->kenekView = nullptr;
  CameraController& rig = MakeRig();
  rig.followCenterOfMass = false;
  rig.mode = Mode::Kernet;
  Frames(2);
  // An empty name starts with the terminating zero, which tests as false and selects the bus
  // itself.
  const engine::GameObject* expected = *c.expectedAt ? bus.Find(c.expectedAt) : &bus;
  ASSERT_NE(expected, nullptr);
  cameras_test::ExpectNearVec(rig.transform().position(), expected->transform().position());
  cameras_test::ExpectNearVec(rig.transform().forward(), expected->transform().forward());
}

INSTANTIATE_TEST_SUITE_P(Buses, KenekFallbackTest,
                         ::testing::Values(KenekCase{"WithKenekView", true, true, "KenekView"},
                                           KenekCase{"WithoutKenekView", true, false, "LookAtPoint"},
                                           KenekCase{"WithoutViewConfig", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, FindsTheBusAtStartAndLooksAtItsLookAtPointWithItsDistances) {
  engine::GameObject& bus = MakeBus();
  CameraController& rig = MakeRig();
  // The target is still empty after the rig is made; the first frame finds the bus.
  EXPECT_FALSE(rig.target);
  Frames(1);
  const VehicleViewConfig& config = *bus.GetComponent<VehicleViewConfig>();
  // The rig aims at the bus's look-at point and not at the bus's own transform.
  EXPECT_EQ(rig.target, config.lookAtPoint);
  EXPECT_EQ(rig.m_prevTarget, config.lookAtPoint);
  EXPECT_EQ(rig.Supir.attachTarget, config.driverView);
  EXPECT_EQ(rig.Kernet.attachTarget, config.kenekView);
  EXPECT_FLOAT_EQ(rig.Follow.distance, config.viewDistance);
  EXPECT_FLOAT_EQ(rig.Orbit.minDistance, config.viewMinDistance);
  EXPECT_GT(rig.EagleView.height, rig.Follow.height * 2.0f);
  // The look-at point has no body: there is no centre of mass to add.
  EXPECT_FALSE(rig.m_targetRigidbody);
  cameras_test::ExpectNearVec(rig.m_targetOffset, glm::vec3(0.0f));
}

TEST_F(CameraControllerTest, FollowsTheCentreOfMassTurnedWithTheBus) {
  // Built without a view config, so the bus itself becomes the target and its rigidbody can be
  // found there.
  engine::GameObject& bus = MakeBus({0.0f, 0.0f, 0.0f}, 90.0f, false);
  bus.AddComponent<engine::Rigidbody>().centerOfMass = {0.0f, 1.0f, 2.0f};
  CameraController& rig = MakeRig();
  Frames(1);
  EXPECT_TRUE(rig.m_targetRigidbody);
  cameras_test::ExpectNearVec(rig.m_localTargetOffset, {0.0f, 1.0f, 2.0f});
  // The local offset is turned along with the bus: at 90 degrees its 2 m forward point along world
  // +X, and the height of 1 stays.
  cameras_test::ExpectNearVec(rig.m_targetOffset, {2.0f, 1.0f, 0.0f});
  rig.followCenterOfMass = false;
  Frames(1);
  cameras_test::ExpectNearVec(rig.m_targetOffset, glm::vec3(0.0f));
}

TEST_F(CameraControllerTest, ANewTargetIsPickedUpOnTheNextFrame) {
  MakeBus();
  CameraController& rig = MakeRig();
  Frames(1);
  engine::GameObject& other = MakeBus({50.0f, 0.0f, 0.0f});
  other.name = "Other";
  rig.target = other.transform();
  Frames(1);
  // The bus's own transform was assigned, but the rig swaps it for that bus's look-at point, as it
  // does for a bus it finds itself.
  EXPECT_EQ(rig.target, other.GetComponent<VehicleViewConfig>()->lookAtPoint);
  EXPECT_LT(glm::distance(rig.transform().position(), other.transform().position()), 30.0f);
}

TEST_F(CameraControllerTest, AModeNumberOutOfRangeIsRefusedAndTheViewKept) {
  MakeBus();
  CameraController& rig = MakeRig();
  rig.mode = Mode::EagleView;
  Frames(1);
  // Capturing starts after the first frame, so only messages from the refused mode are searched.
  test_support::LogCapture log;
  rig.mode = static_cast<Mode>(5);
  Frames(1);
  // The frame puts back the mode that was last in effect, so a bad number does not linger in the
  // field.
  EXPECT_EQ(rig.mode, Mode::EagleView);
  EXPECT_EQ(rig.m_prevMode, Mode::EagleView);
  EXPECT_TRUE(log.Contains("no camera mode 5"));
}

TEST_F(CameraControllerTest, ResetCameraPutsTheOrbitBackBehindTheBus) {
  MakeBus();
  CameraController& rig = MakeRig();
  rig.mode = Mode::Orbit;
  Frames(1);
  rig.Orbit.yaw = 120.0f;
  rig.Orbit.pitch = 50.0f;
  // Takes effect within the call; no frame runs before the checks.
  rig.ResetCamera();
  EXPECT_FLOAT_EQ(rig.Orbit.yaw, 0.0f);
  EXPECT_FLOAT_EQ(rig.Orbit.pitch, rig.Orbit.resetPitch);
}

TEST_F(CameraControllerTest, SetViewConfigReachesEveryMode) {
  engine::GameObject& bus = MakeBus();
  CameraController& rig = MakeRig();
  VehicleViewConfig& config = *bus.GetComponent<VehicleViewConfig>();
  config.viewDistance = 21.0f;
  config.viewMinHeight = 2.5f;
  // Passing the config again is what spreads the edited values, and it does so without a frame.
  // The eagle view scales the distance by its own factor, while the follow and orbit views take
  // the 21 as it is.
  rig.SetViewConfig(config);
  EXPECT_EQ(rig.Supir.attachTarget, config.driverView);
  EXPECT_EQ(rig.Kernet.attachTarget, config.kenekView);
  EXPECT_FLOAT_EQ(rig.Follow.distance, 21.0f);
  EXPECT_FLOAT_EQ(rig.EagleView.distance, 21.0f * rig.EagleView.distanceScale);
  EXPECT_FLOAT_EQ(rig.Orbit.distance, 21.0f);
  EXPECT_FLOAT_EQ(rig.Follow.minHeight, 2.5f);
  EXPECT_FLOAT_EQ(rig.Orbit.minHeight, 2.5f);
}

// The rig holds its modes as members and also reaches them and its transform indirectly. A copy
// has to end up with its own, or it would move the first rig's camera.
TEST_F(CameraControllerTest, ACopiedRigDrivesItsOwnCamera) {
  MakeBus();
  CameraController& rig = MakeRig();
  Frames(1);
  engine::GameObject& copy = engine::Instantiate(rig.gameObject(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
  auto& copied = *copy.GetComponent<CameraController>();
  copied.CameraSopir();
  Frames(2);
  EXPECT_EQ(&copied.ModeAt(Mode::Supir), &copied.Supir);
  EXPECT_EQ(copied.m_transform.get(), &copy.transform());
  // The copy sits in the driver's seat while the first rig keeps its follow view, so the two
  // cameras must be apart.
  EXPECT_GT(glm::distance(copy.transform().position(), rig.transform().position()), 1.0f);
}

}  // namespace
}  // namespace lintas
