// The router on a real coach: the stored mode read at every step, the reset key, the wheel found.

#include "game/controls/vehicle_tombol_input.h"

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/controls/setir.h"
#include "game/save/keys.h"

namespace lintas {
namespace {

class RouterTest : public controls_test::ControlsTest {
 protected:
  // The wheel is created after the router but before the first frame, so it already exists when
  // the router looks for it at its start.
  RouterTest() {
    engine_.AddSystem<engine::PhysicsSystem>();
    engine::GameObject& ground = engine::CreateGameObject("Ground");
    // The box is one unit high, so a centre at -0.5 puts its top face at height 0.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().size = {200.0f, 1.0f, 200.0f};

    engine::GameObject& bus = engine::CreateGameObject("Bus");
    engine::GameObject& body = engine::CreateGameObject("Body", &bus);
    // With a height of 3 and its centre at 1.9, the body spans 0.4 to 3.4 and so clears the
    // ground.
    body.transform().localPosition = {0.0f, 1.9f, 0.0f};
    body.AddComponent<engine::BoxCollider>().size = {2.5f, 3.0f, 12.0f};
    engine::Rigidbody& rigidbody = bus.AddComponent<engine::Rigidbody>();
    rigidbody.mass = 13500.0f;
    vehicle_ = &bus.AddComponent<engine::VehicleController>();
    router_ = &bus.AddComponent<VehicleTombolInput>();

    engine::GameObject& wheelImage = MakeElement("Setir", {200, 200}, {240, 240});
    wheelImage.tag = "Setir";
    wheel_ = &wheelImage.AddComponent<Setir>();
    wheel_->setir = wheelImage.AddComponent<engine::Image>();
    Frames(1);
  }

  engine::VehicleController* vehicle_ = nullptr;
  VehicleTombolInput* router_ = nullptr;
  Setir* wheel_ = nullptr;
};

TEST_F(RouterTest, FindsItsVehicleAndTheWheelAtStart) {
  EXPECT_EQ(router_->target.get(), vehicle_);
  EXPECT_EQ(router_->steeringWheelController.get(), wheel_);
}

TEST_F(RouterTest, TheStoredModeIsReadAtEveryStep) {
  wheel_->Interactable = false;  // hold the wheel where the test puts it
  // A held wheel does not spring back, so 250 stays put over the frames below. Out of a limit of
  // 500 that makes an input of 0.5, easy to tell from the axis at -0.4.
  wheel_->isHold = true;
  wheel_->wheelAngle = 250.0f;
  engine::VirtualInput::SetAxis("Horizontal", -0.4f);
  engine::Prefs::SetString(keys::kSetir, "Kanan");
  Frames(3);
  EXPECT_FLOAT_EQ(vehicle_->steerInput, 0.5f);
  // Only the stored string changes here; the router is neither rebuilt nor told, so it must read
  // the mode again by itself.
  engine::Prefs::SetString(keys::kSetir, "Tilt");
  Frames(3);
  EXPECT_FLOAT_EQ(vehicle_->steerInput, -0.4f) << "in tilt mode the wheel is never consulted";
}

TEST_F(RouterTest, PedalsReachTheCoachAndItDrivesBothWays) {
  engine::Prefs::SetString(keys::kSetir, "Tombol");
  engine::VirtualInput::SetAxis("Vertical", 1.0f);
  Frames(180);
  EXPECT_GT(vehicle_->speed(), 1.0f);
  engine::VirtualInput::SetAxis("Vertical", -1.0f);
  // Kept to a few frames on purpose: the brake reading holds only while the coach still rolls
  // forward. The 600 frames further down give it time to stop and pick up speed backwards.
  Frames(2);
  EXPECT_FLOAT_EQ(vehicle_->throttleInput, 0.0f);
  EXPECT_FLOAT_EQ(vehicle_->brakeInput, 1.0f) << "pulling back while moving forward brakes";
  Frames(600);
  EXPECT_LT(vehicle_->speed(), -0.5f) << "once stopped, it reverses";
  engine::VirtualInput::SetAxis("Jump", 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(vehicle_->handbrakeInput, 1.0f);
}

// The key press is noted in the frame update and carried out in the fixed step, with m_doReset
// holding the request in between. A press in a frame without a fixed step is therefore kept, not
// lost.
TEST_F(RouterTest, ReturnResetsTheCoachOnceAtTheNextStep) {
  vehicle_->gameObject().transform().SetEulerAngles({0.0f, 30.0f, 25.0f});
  // The key is never released in this test, so the last check shows that the reset follows the
  // press itself and not the key being down.
  engine::Input::FeedKey(engine::KeyCode::Return, true);
  engine_.RunFrame(0.001f);  // too short for a fixed step: the request waits
  EXPECT_TRUE(router_->m_doReset);
  Frames(1);
  EXPECT_FALSE(router_->m_doReset);
  EXPECT_NEAR(vehicle_->gameObject().transform().eulerAngles().z, 0.0f, 0.5f) << "upright again";
  Frames(10);
  EXPECT_FALSE(router_->m_doReset) << "a held key asks once";
}

// The object has no vehicle, so target stays empty, and the reset key must not leave a request
// pending either.
TEST_F(RouterTest, WithoutAVehicleItDoesNothing) {
  engine::GameObject& loose = engine::CreateGameObject("Loose");
  VehicleTombolInput& router = loose.AddComponent<VehicleTombolInput>();
  engine::Input::FeedKey(engine::KeyCode::Return, true);
  Frames(2);
  EXPECT_FALSE(router.target);
  EXPECT_FALSE(router.m_doReset);
}

}  // namespace
}  // namespace lintas
