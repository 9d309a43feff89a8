// The gear toggle, the fade control, tilt switching and the driver's steering parameter.

#include <gtest/gtest.h>

#include "controls_fixture.h"
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/image/texture2d.h"
#include "engine/input/tilt_input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/controls/car_input.h"
#include "game/controls/driver_controller_script.h"
#include "game/controls/kontrol_input.h"
#include "game/controls/sembunyi_ui.h"
#include "game/save/keys.h"

namespace lintas {
namespace {

using controls_test::ControlsTest;

// Drive is the starting state, and each toggle has to move four things together: the ReverseGear
// flag, the sprite on the button, and the active flags of Maju and Mundur. The second press must
// undo all four.
TEST_F(ControlsTest, TheGearButtonTwiceIsBackInDrive) {
  engine::GameObject& button = MakeElement("Gear", {100, 100}, {80, 80});
  engine::GameObject& maju = MakeElement("Maju", {200, 100}, {80, 160});
  engine::GameObject& mundur = MakeElement("Mundur", {200, 100}, {80, 160});
  // Mundur starts hidden and Maju shown, so the first toggle has both of them to change.
  mundur.SetActive(false);
  CarInput& gear = button.AddComponent<CarInput>();
  // Two separate sprite objects, so comparing them tells which of the two the image is showing.
  gear.ReverseSprite_D = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
  gear.ReverseSprite_R = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
  gear.ReverseTarget = button.AddComponent<engine::Image>();
  gear.ReverseTarget->sprite = gear.ReverseSprite_D;
  gear.Maju = maju;
  gear.Mundur = mundur;

  gear.ToggleReverse();
  EXPECT_TRUE(gear.ReverseGear);
  EXPECT_EQ(gear.ReverseTarget->sprite, gear.ReverseSprite_R);
  EXPECT_FALSE(maju.activeSelf());
  EXPECT_TRUE(mundur.activeSelf());

  gear.ToggleReverse();
  EXPECT_FALSE(gear.ReverseGear);
  EXPECT_EQ(gear.ReverseTarget->sprite, gear.ReverseSprite_D);
  EXPECT_TRUE(maju.activeSelf());
  EXPECT_FALSE(mundur.activeSelf());
}

TEST_F(ControlsTest, TheFadeControlStepsDownAndComesBackAfterFourPresses) {
  engine::GameObject& panel = MakeElement("Panel", {640, 360}, {1280, 720});
  engine::CanvasGroup& group = panel.AddComponent<engine::CanvasGroup>();
  group.alpha = 0.2f;
  SembunyiUi& fade = panel.AddComponent<SembunyiUi>();
  // The group was set to 0.2 by hand, so the 1.0 read after this frame can only come from the
  // control's own start.
  Frames(1);
  ASSERT_FLOAT_EQ(group.alpha, 1.0f) << "aValue is given at start";
  // Each press takes off 0.33: 1.0, 0.67, 0.34, 0.01. A fourth step down would land at -0.32, so
  // that press goes back to 1.0 instead, and the fifth shows the cycle starting over.
  const float expected[] = {0.67f, 0.34f, 0.01f, 1.0f, 0.67f};
  for (float alpha : expected) {
    fade.ValueChange();
    EXPECT_NEAR(group.alpha, alpha, 1e-5f);
    EXPECT_GT(group.alpha, 0.0f) << "never fully transparent";
  }
}

TEST_F(ControlsTest, TiltIsSwitchedOnOnlyInTiltMode) {
  struct Case {
    const char* mode;
    bool startsEnabled;
    bool enabledAfter;
  };
  // The third case is the telling one: outside tilt mode a tilt that is already on stays on, so
  // the control switches tilt on but does not switch it off. An empty mode counts as not being
  // tilt.
  const Case cases[] = {{"Tilt", false, true}, {"Tombol", false, false}, {"Tombol", true, true}, {"", false, false}};
  for (const Case& c : cases) {
    engine::Prefs::SetString(keys::kSetir, c.mode);
    engine::GameObject& parent = MakeElement("TiltPanel", {640, 360}, {1280, 720});
    engine::TiltInput& tilt = parent.AddComponent<engine::TiltInput>();
    tilt.SetEnabled(c.startsEnabled);
    // The control sits on a child of the object that carries the tilt, and nothing here hands it a
    // reference.
    engine::GameObject& panel = MakeElement("KontrolTilt", {640, 360}, {1280, 720}, &parent);
    panel.AddComponent<KontrolInput>();
    Frames(1);
    EXPECT_EQ(tilt.enabled(), c.enabledAfter) << '"' << c.mode << '"';
    engine::DestroyImmediate(parent);
  }
}

TEST_F(ControlsTest, EnabledTiltFeedsHorizontalFromTheSensorOrTheKeys) {
  engine::TiltInput& tilt = engine::CreateGameObject("Tilt").AddComponent<engine::TiltInput>();
  engine::Input::FeedAcceleration({0.5f, -0.866f, 0.0f});  // 30 degrees to the right
  Frames(1);
  // The axis is the tilt angle over 35 degrees, so 30 gives about 0.857. The tolerance covers
  // 0.866 being a rounded cosine of 30 degrees.
  EXPECT_NEAR(engine::VirtualInput::GetVirtualAxis("Horizontal"), 30.0f / 35.0f, 1e-3f);
  engine::Input::FeedAcceleration({NAN, 0.0f, 0.0f});
  Frames(1);
  EXPECT_NEAR(engine::VirtualInput::GetVirtualAxis("Horizontal"), 30.0f / 35.0f, 1e-3f) << "a glitch keeps the reading";
  tilt.SetEnabled(false);
  // Read with no frame in between: switching the tilt off must clear the axis at once, or the last
  // 0.857 would go on steering.
  EXPECT_FLOAT_EQ(engine::VirtualInput::GetVirtualAxis("Horizontal"), 0.0f);

  engine::Input::FeedAcceleration({0.0f, 0.0f, 0.0f});  // a desktop without a sensor
  tilt.SetEnabled(true);
  engine::Input::FeedKey(engine::KeyCode::RightArrow, true);
  Frames(30);
  EXPECT_GT(engine::VirtualInput::GetVirtualAxis("Horizontal"), 0.9f);
}

TEST_F(ControlsTest, TheDriverSteersWithTheDeviceAxisAndRestsAtTheMiddle) {
  engine::GameObject& driver = engine::CreateGameObject("Sopir");
  engine::Animator& animator = driver.AddComponent<engine::Animator>();
  driver.AddComponent<DriverControllerScript>();
  engine::VirtualInput::SetAxis("Horizontal", 1.0f);  // the on-screen buttons do not turn the figure
  Frames(2);
  // Steer maps an axis of -1 to 1 onto 0 to 1, so an axis at rest gives 0.5 and full left gives 0.
  EXPECT_FLOAT_EQ(animator.GetFloat("Steer"), 0.5f);
  engine::Input::FeedKey(engine::KeyCode::LeftArrow, true);
  Frames(60);
  EXPECT_FLOAT_EQ(animator.GetFloat("Steer"), 0.0f);
}

}  // namespace
}  // namespace lintas
