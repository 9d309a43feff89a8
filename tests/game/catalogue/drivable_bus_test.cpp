// A catalogue bus made drivable: it stands, drives, hums with its revs, and falls back to the
// first bus for a stored number outside the catalogue.

#include "game/catalogue/drivable_bus.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/physics/vehicle_controller.h"
#include "game/catalogue/bus_catalogue.h"
#include "game/catalogue/engine_sound.h"
#include "tests/support/log_capture.h"

namespace lintas {
namespace {

// Runs on a recording audio backend, so sounds can be checked by clip and pitch. The destructor
// detaches the backend and clears the pedals, since both are global and would carry over into the
// next test.
class DrivableBusTest : public ::testing::Test {
 protected:
  DrivableBusTest() {
    engine::Audio::Use(&audio_);
    engine_.AddSystem<engine::PhysicsSystem>();
    engine::CreateGameObject("Ground").AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({600.0f, 600.0f});
  }
  ~DrivableBusTest() override {
    engine::VirtualInput::Reset();
    engine::Audio::Use(nullptr);
  }

  engine::GameObject& Spawn(const BusDesc& model) {
    // Drops the bus from 5 cm onto a ground that reaches 300 m each way. Starting at z = -200
    // leaves it a long run forwards. glm::quat takes w first, so this is no rotation.
    return engine::Instantiate(BuildDrivableBusTemplate(model), {0.0f, 0.05f, -200.0f}, glm::quat(1, 0, 0, 0));
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50.0f); ++i) engine_.RunFrame(0.02f);
  }

  // Declared before the engine, so it is destroyed after it.
  engine::RecordingAudioBackend audio_;
  engine::Engine engine_;
};

TEST_F(DrivableBusTest, EveryBusOfTheCatalogueStandsOnItsWheelsAndDrives) {
  for (const BusDesc& model : BusCatalogue()) {
    SCOPED_TRACE(model.name);
    engine::GameObject& bus = Spawn(model);
    auto& vehicle = *bus.GetComponent<engine::VehicleController>();
    // Two seconds let the drop and the springs settle before the height and the wheels are
    // checked.
    Seconds(2.0f);
    EXPECT_NEAR(bus.transform().position().y, 0.0f, 0.15f) << "resting on its springs";
    int grounded = 0;
    for (const auto& wheel : vehicle.wheels()) grounded += wheel.grounded;
    EXPECT_EQ(grounded, static_cast<int>(vehicle.wheels().size()));
    engine::VirtualInput::SetAxis("Vertical", 1.0f);  // the bus's own router takes the pedal
    Seconds(5.0f);
    EXPECT_GT(vehicle.speed(), 3.0f);
    engine::VirtualInput::SetAxis("Vertical", 0.0f);
    // Removed at once, because the next model spawns at the same place and a bus left behind would
    // still answer the shared pedal axis.
    engine::DestroyImmediate(bus);
  }
}

TEST_F(DrivableBusTest, TheHumRisesWithTheRevs) {
  engine::GameObject& bus = Spawn(BusCatalogue()[2]);
  auto& vehicle = *bus.GetComponent<engine::VehicleController>();
  auto& sound = *bus.GetComponent<EngineSound>();
  Seconds(1.0f);
  // An assertion that stops the test, because back() on an empty list is undefined.
  ASSERT_FALSE(audio_.plays().empty());
  const engine::VoiceId hum = audio_.plays().back().voice;
  EXPECT_EQ(audio_.plays().back().clipName, "engine_hum");
  EXPECT_TRUE(audio_.plays().back().loop);
  EXPECT_NEAR(audio_.pitchOf(hum), sound.idlePitch, 0.01f);
  engine::VirtualInput::SetAxis("Vertical", 1.0f);
  Seconds(3.0f);
  EXPECT_GT(audio_.pitchOf(hum), sound.idlePitch + 0.1f);
  // The pitch must match what PitchFor gives for the present revs, not just be higher than at
  // idle.
  EXPECT_NEAR(audio_.pitchOf(hum), sound.PitchFor(vehicle.engineRpm()), 0.01f);
}

TEST(BusForCarIdTest, ANumberOutsideTheCatalogueDrivesTheFirstBusAndSaysSo) {
  test_support::LogCapture log;
  // Addresses are compared, so the function has to return the catalogue's own entry and not a
  // copy.
  EXPECT_EQ(&BusForCarId(1), &BusCatalogue()[1]);
  EXPECT_EQ(log.CountContaining("is not a bus of the catalogue"), 0);
  // Just below the range, the first number past its end, and one far beyond. Each must log once,
  // which makes the three lines counted below.
  for (int wrong : {-1, static_cast<int>(BusCatalogue().size()), 99}) {
    EXPECT_EQ(&BusForCarId(wrong), &BusCatalogue()[0]);
  }
  EXPECT_EQ(log.CountContaining("is not a bus of the catalogue"), 3);
}

}  // namespace
}  // namespace lintas
