// The router's table: which pedal each axis becomes, by the bus's speed and the layout.

#include "game/controls/drive_mapping.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace lintas {
namespace {

// Speed and throttle are signed: a negative speed is rolling backwards and a negative throttle
// drives backwards. The brake is given as a positive amount.
struct PedalCase {
  const char* what;
  float speedMps;
  float axis;
  float throttle;
  float brake;
};

TEST(DriveMappingTest, OneAxisDrivesBrakesAndReversesBySpeed) {
  // The rows pin the edges. Braking instead of driving needs a speed strictly beyond 0.1 m/s
  // against the push, so 0.1 with -0.5 reverses while 0.1001 brakes. At rest, an axis of 0.1 or
  // less must do nothing.
  const PedalCase cases[] = {
      {"pulling back at rest drives backwards", 0.0f, -1.0f, -1.0f, 0.0f},
      {"pushing while rolling backwards brakes first", -2.0f, 1.0f, 0.0f, 1.0f},
      {"pulling back while moving forward brakes", 5.0f, -0.5f, 0.0f, 0.5f},
      {"pushing while moving forward drives", 5.0f, 0.8f, 0.8f, 0.0f},
      {"at exactly 0.1 m/s the forward row does not apply", 0.1f, -0.5f, -0.5f, 0.0f},
      {"just above 0.1 m/s it does", 0.1001f, -0.5f, 0.0f, 0.5f},
      {"pushing at -0.1 m/s exactly is not rolling backwards", -0.1f, 1.0f, 1.0f, 0.0f},
      {"a small push at rest does nothing", 0.0f, 0.05f, 0.0f, 0.0f},
      {"a small pull at rest does nothing", 0.0f, -0.05f, 0.0f, 0.0f},
      {"a pull of exactly 0.1 does nothing", 0.0f, -0.1f, 0.0f, 0.0f},
      {"pushing at rest drives", 0.0f, 0.6f, 0.6f, 0.0f},
      {"pulling back while rolling backwards keeps reversing", -2.0f, -1.0f, -1.0f, 0.0f},
      {"nothing held at rest", 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const PedalCase& c : cases) {
    // continuousForwardAndReverse keeps its default here; the separate pedals below have to turn
    // it off.
    const DriveInputs out = MapDriveControls({.steeringMode = "Tombol", .throttleAndBrakeAxis = c.axis, .speedMps = c.speedMps});
    EXPECT_FLOAT_EQ(out.throttle, c.throttle) << c.what;
    EXPECT_FLOAT_EQ(out.brake, c.brake) << c.what;
  }
}

// The same pull of -0.7 becomes a brake of 0.7 on its own and a throttle of -0.7 with control
// held, never both at once.
TEST(DriveMappingTest, SeparatePedalsReverseOnlyWithControlHeld) {
  const DriveInputs plain = MapDriveControls({.throttleAndBrakeAxis = -0.7f, .continuousForwardAndReverse = false});
  EXPECT_FLOAT_EQ(plain.throttle, 0.0f);
  EXPECT_FLOAT_EQ(plain.brake, 0.7f);
  const DriveInputs withControl =
      MapDriveControls({.throttleAndBrakeAxis = -0.7f, .continuousForwardAndReverse = false, .controlHeld = true});
  EXPECT_FLOAT_EQ(withControl.throttle, -0.7f);
  EXPECT_FLOAT_EQ(withControl.brake, 0.0f);
}

TEST(DriveMappingTest, TheStoredModeChoosesTheSteeringSource) {
  struct Case {
    const char* mode;
    float steer;
  };
  // The two sources have opposite signs, so reading the wrong one cannot pass. Kiri and Kanan take
  // wheelInput; Tombol, Tilt and Lain take steerAxis.
  const Case cases[] = {{"", 0.25f}, {"Kiri", 0.25f}, {"Kanan", 0.25f}, {"Tombol", -0.75f}, {"Tilt", -0.75f}, {"Lain", -0.75f}};
  for (const Case& c : cases) {
    const DriveInputs out = MapDriveControls({.steeringMode = c.mode, .wheelInput = 0.25f, .steerAxis = -0.75f});
    EXPECT_FLOAT_EQ(out.steer, c.steer) << '"' << c.mode << '"';
  }
}

TEST(DriveMappingTest, OutOfRangeAndNonNumbersNeverReachTheVehicle) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // std::clamp alone would let a NaN through, because comparisons with it are false, so NaN has to
  // be turned into 0 separately. Steering of 3 is cut to 1, and the handbrake runs from 0 to 1, so
  // -2 gives 0 and 1.5 gives 1.
  const DriveInputs wild = MapDriveControls({.steeringMode = "Tombol", .steerAxis = 3.0f, .throttleAndBrakeAxis = nan,
                                             .handbrakeAxis = -2.0f, .speedMps = nan});
  EXPECT_FLOAT_EQ(wild.steer, 1.0f);
  EXPECT_FLOAT_EQ(wild.throttle, 0.0f);
  EXPECT_FLOAT_EQ(wild.brake, 0.0f);
  EXPECT_FLOAT_EQ(wild.handbrake, 0.0f);
  // Repeats the check for the wheel, which reaches the steering by another path than steerAxis.
  const DriveInputs wheel = MapDriveControls({.steeringMode = "Kiri", .wheelInput = nan, .handbrakeAxis = 1.5f});
  EXPECT_FLOAT_EQ(wheel.steer, 0.0f);
  EXPECT_FLOAT_EQ(wheel.handbrake, 1.0f);
}

}  // namespace
}  // namespace lintas
