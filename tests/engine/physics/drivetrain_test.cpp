/*
 * Tests the vehicle drive calculations as plain functions, with no physics world. SanitiseInputs
 * bounds the pedals, TorqueAt reads the torque curve, and StepDrivetrain advances the gear and
 * shift state by one step and returns the drive and brake forces. That state lives in a
 * DrivetrainState passed in by the caller, so the tests choose a gear beforehand and look at it
 * afterwards. Many expected values are computed from the defaults in VehicleDesc, not written as
 * numbers.
 */
#include "engine/physics/drivetrain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::DriverInputs;
using engine::DrivetrainState;
using engine::StepDrivetrain;
using engine::VehicleDesc;

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.5f;

TEST(DrivetrainTest, TorqueIsInterpolatedAndFlatBeyondTheEnds) {
  const std::vector<engine::TorquePoint> curve = {{1000.0f, 100.0f}, {2000.0f, 300.0f}, {3000.0f, 200.0f}};
  struct Case {
    float rpm, newtonMetres;
  };
  for (const Case& c : {Case{500.0f, 100.0f}, Case{1000.0f, 100.0f}, Case{1500.0f, 200.0f}, Case{2500.0f, 250.0f},
                        Case{3000.0f, 200.0f}, Case{9000.0f, 200.0f}}) {
    // 1500 rpm is halfway between 1000 and 2000, so it gives the middle of 100 and 300, which is
    // 200. Below the first point and beyond the last, the end value holds.
    EXPECT_FLOAT_EQ(engine::TorqueAt(curve, c.rpm), c.newtonMetres) << c.rpm << " rpm";
  }
  EXPECT_EQ(engine::TorqueAt({}, 1000.0f), 0.0f);
}

TEST(DrivetrainTest, InputsAreClampedAndNonNumbersCountAsZero) {
  bool bad = false;
  DriverInputs in = engine::SanitiseInputs(2.0f, -3.0f, 1.5f, -0.5f, bad);
  // Finite values out of range are clamped without raising the flag: steer and throttle to -1..1,
  // both brakes to 0..1.
  EXPECT_FALSE(bad);
  EXPECT_EQ(in.steer, 1.0f);
  EXPECT_EQ(in.throttle, -1.0f);
  EXPECT_EQ(in.brake, 1.0f);
  EXPECT_EQ(in.handbrake, 0.0f);
  in = engine::SanitiseInputs(NAN, INFINITY, 0.5f, -NAN, bad);
  // Infinity counts as 0 and is not clamped to full throttle. The good brake value in the same
  // call is kept.
  EXPECT_TRUE(bad);
  EXPECT_EQ(in.steer, 0.0f);
  EXPECT_EQ(in.throttle, 0.0f);
  EXPECT_EQ(in.brake, 0.5f);
  EXPECT_EQ(in.handbrake, 0.0f);
}

TEST(DrivetrainTest, ThrottleFromRestEngagesFirstGearAndDrivesForward) {
  const VehicleDesc desc;
  DrivetrainState state;
  const auto forces = StepDrivetrain(desc, state, {.throttle = 1.0f}, 0.0f, kRadius, kStep);
  EXPECT_EQ(state.gear, 1);
  // Wheels at rest would turn the engine at 0 rpm, so the launch speed acts as a floor.
  EXPECT_GE(state.engineRpm, desc.launchRpm);
  // Gearing multiplies the engine torque on its way to the wheel, and dividing by the wheel radius
  // turns it into a force. The engine speed is the one the step has just stored.
  const float expected = engine::TorqueAt(desc.torqueCurve, state.engineRpm) * desc.gearRatios[0] *
                         desc.finalDriveRatio * desc.drivetrainEfficiency / kRadius;
  EXPECT_NEAR(forces.driveNewtons, expected, 1.0f);
  EXPECT_EQ(forces.brakeNewtons, 0.0f);
}

TEST(DrivetrainTest, ShiftsUpPastTheShiftPointWithAPauseInTheDrive) {
  const VehicleDesc desc;
  DrivetrainState state{.gear = 1};
  // 2100 rpm in first gear.
  const float speed = 2100.0f / (desc.gearRatios[0] * desc.finalDriveRatio) * 2.0f * 3.14159265f / 60.0f * kRadius;
  // The speed reverses the gearing: engine rpm over the total ratio is wheel rpm, 2 pi / 60 makes
  // it radians per second, and the radius makes it metres per second.
  auto forces = StepDrivetrain(desc, state, {.throttle = 1.0f}, speed, kRadius, kStep);
  EXPECT_EQ(state.gear, 2);
  EXPECT_EQ(forces.driveNewtons, 0.0f);
  // Counting starts at 1 because the step that changed gear already gave no drive.
  int pausedSteps = 1;
  while (StepDrivetrain(desc, state, {.throttle = 1.0f}, speed, kRadius, kStep).driveNewtons == 0.0f) ++pausedSteps;
  // The pause can only end on a whole step, so it may differ from the configured time by up to one
  // step, plus a little for rounding.
  EXPECT_NEAR(pausedSteps * kStep, desc.shiftSeconds, kStep + 1e-4f);
  EXPECT_EQ(state.gear, 2);
}

TEST(DrivetrainTest, ThePedalAgainstTheDirectionOfTravelBrakes) {
  const VehicleDesc desc;
  struct Case {
    const char* what;
    float throttle, speedMps;
    int gearBefore, gearAfter;
    bool brakes;
    float driveSign;
  };
  // Rolling backwards at 2 m/s still counts as travel, so forward throttle brakes. At 0.2 m/s it
  // counts as nearly stopped, and the gear changes at once.
  const Case cases[] = {
      {"backwards at rest drives backwards", -1.0f, 0.0f, 1, -1, false, -1.0f},
      {"backwards while rolling forwards brakes", -0.5f, 5.0f, 1, 1, true, 0.0f},
      {"forwards while rolling backwards brakes", 1.0f, -2.0f, -1, -1, true, 0.0f},
      {"forwards while creeping backwards drives", 1.0f, -0.2f, -1, 1, false, 1.0f},
  };
  for (const Case& c : cases) {
    DrivetrainState state{.gear = c.gearBefore};
    const auto forces = StepDrivetrain(desc, state, {.throttle = c.throttle}, c.speedMps, kRadius, kStep);
    EXPECT_EQ(state.gear, c.gearAfter) << c.what;
    EXPECT_EQ(forces.brakeNewtons > 0.0f, c.brakes) << c.what;
    if (c.brakes) {
      EXPECT_FLOAT_EQ(forces.brakeNewtons, std::abs(c.throttle) * desc.brakeForceNewtons) << c.what;
    }
    // The two comparisons subtract to 1, 0 or -1, the sign of the force.
    EXPECT_EQ((forces.driveNewtons > 0.0f) - (forces.driveNewtons < 0.0f), static_cast<int>(c.driveSign)) << c.what;
  }
}

TEST(DrivetrainTest, TheLimiterCutsTheDriveAtTheTopSpeed) {
  const VehicleDesc desc;
  DrivetrainState state{.gear = 5};
  // Dividing by 3.6 turns km/h into m/s.
  const float top = desc.topSpeedKmh / 3.6f;
  EXPECT_EQ(StepDrivetrain(desc, state, {.throttle = 1.0f}, top, kRadius, kStep).driveNewtons, 0.0f);
  const float below = StepDrivetrain(desc, state, {.throttle = 1.0f}, top - 0.2f, kRadius, kStep).driveNewtons;
  const float wellBelow = StepDrivetrain(desc, state, {.throttle = 1.0f}, top - 1.0f, kRadius, kStep).driveNewtons;
  EXPECT_GT(below, 0.0f);
  // The drive fades out near the limit and does not switch off in one go: 0.2 m/s below the top it
  // is weaker than 1 m/s below.
  EXPECT_GT(wellBelow, below);
  // Reverse has its own top speed; throttle and speed are both negative here, so the pedal drives
  // and does not brake.
  DrivetrainState reversing{.gear = -1};
  EXPECT_EQ(StepDrivetrain(desc, reversing, {.throttle = -1.0f}, -desc.reverseTopSpeedKmh / 3.6f, kRadius, kStep).driveNewtons, 0.0f);
}

TEST(DrivetrainTest, BrakeAndHandbrakeScaleWithTheirPedals) {
  const VehicleDesc desc;
  DrivetrainState state;
  // The two brakes are reported as separate forces, and with no throttle there is no drive even at
  // 10 m/s.
  const auto forces = StepDrivetrain(desc, state, {.brake = 0.5f, .handbrake = 0.25f}, 10.0f, kRadius, kStep);
  EXPECT_FLOAT_EQ(forces.brakeNewtons, 0.5f * desc.brakeForceNewtons);
  EXPECT_FLOAT_EQ(forces.handbrakeNewtons, 0.25f * desc.handbrakeForceNewtons);
  EXPECT_EQ(forces.driveNewtons, 0.0f);
}

}  // namespace
