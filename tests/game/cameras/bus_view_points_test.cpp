// The view points every catalogue bus carries, and the rig following the drivable coach on a
// road.

#include "game/cameras/bus_view_points.h"

#include <string>

#include "camera_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/physics/vehicle_controller.h"
#include "game/catalogue/bus_catalogue.h"
#include "game/catalogue/bus_model.h"
#include "game/catalogue/drivable_bus.h"
#include "game/controls/vehicle_tombol_input.h"

namespace lintas {
namespace {

using Mode = CameraController::Mode;

class BusViewPointsTest : public cameras_test::CameraTest {};

// Builds each model's template and checks a copy of it rather than the template. The copy stands
// away from the origin, while the limits are tested on local positions, so the placement does not
// affect them.
TEST_F(BusViewPointsTest, EveryCatalogueBusCarriesItsViewPointsAndCopiesKeepThemOnTheCopy) {
  for (const BusDesc& model : BusCatalogue()) {
    SCOPED_TRACE(model.name);
    engine::GameObject& look = BuildBusTemplate(model);
    engine::GameObject& bus = engine::Instantiate(look, {10.0f, 0.0f, 20.0f}, glm::quat(1, 0, 0, 0));
    const VehicleViewConfig* config = bus.GetComponent<VehicleViewConfig>();
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->lookAtPoint && config->driverView && config->kenekView);
    for (const engine::Ref<engine::Transform>& point : {config->lookAtPoint, config->driverView, config->kenekView}) {
      // References inside the config must lead to the copy's own children. If they still pointed
      // into the template, the camera would watch an object that does not move with the bus.
      EXPECT_EQ(point->gameObject().parent(), &bus) << point->gameObject().name;
    }
    const glm::vec3 driver = config->driverView->localPosition;
    const glm::vec3 door = config->kenekView->localPosition;
    // Local z runs from -halfLength at the rear to +halfLength at the front.
    const float halfLength = model.lengthMetres / 2.0f;
    EXPECT_GT(driver.x, 0.0f);  // driven from the right
    EXPECT_LT(door.x, 0.0f);    // boarded on the left
    for (glm::vec3 inside : {driver, door, config->lookAtPoint->localPosition}) {
      EXPECT_LT(std::abs(inside.x), model.widthMetres / 2.0f);
      EXPECT_LT(std::abs(inside.z), halfLength);
      EXPECT_GT(inside.y, 1.0f);
      EXPECT_LT(inside.y, model.heightMetres);
    }
    // The driver sits within 2 m of the front: for a 12 m bus, z must be above 4.
    EXPECT_GT(driver.z, halfLength - 2.0f);
    EXPECT_GT(config->viewMinDistance, halfLength);  // never inside the bus
    EXPECT_GT(config->viewDistance, config->viewMinDistance);
    EXPECT_GT(config->viewHeight, model.heightMetres);
    EXPECT_GT(config->viewMinHeight, 0.0f);
  }
}

// Drives a real physics vehicle for 600 steps of 0.02 s, 12 s in all, and checks the camera after
// each one, so a brief dip or swing fails as surely as a lasting one.
TEST_F(BusViewPointsTest, TheFollowViewStaysBehindTheDrivingCoachAndAboveTheRoad) {
  engine_.AddSystem<engine::PhysicsSystem>();
  engine::GameObject& road = engine::CreateGameObject("Road");
  road.AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({2000.0f, 2000.0f}, 20.0f);
  engine::GameObject& bus =
      engine::Instantiate(BuildDrivableBusTemplate(BusCatalogue()[0]), {0.0f, 0.05f, -500.0f}, glm::quat(1, 0, 0, 0));
  // The bus's own input component is switched off, since the test sets throttle and steering on
  // the vehicle controller directly.
  bus.GetComponent<VehicleTombolInput>()->SetEnabled(false);
  auto& vehicle = *bus.GetComponent<engine::VehicleController>();
  CameraController& rig = MakeRig();
  // The rig needs one frame to find its target, which the loop dereferences.
  Frames(1);
  vehicle.throttleInput = 1.0f;
  for (int frame = 0; frame < 600; ++frame) {
    // Frames 0 to 300 run straight, and the rest turn, which is the harder case for a camera meant
    // to stay behind.
    vehicle.steerInput = frame > 300 ? 0.4f : 0.0f;
    Frames(1, 0.02f);
    const engine::Transform& camera = rig.transform();
    const glm::vec3 toBus = rig.target->position() - camera.position();
    ASSERT_GE(camera.position().y, rig.Follow.minHeight - 1e-3f) << "frame " << frame;
    // A dot product of 0.95 allows the bus to be about 18 degrees off the centre of the view.
    ASSERT_GT(glm::dot(glm::normalize(toBus), camera.forward()), 0.95f) << "frame " << frame;
    // Only the ground distance is measured; height is left out because Follow.distance is a
    // horizontal one.
    const float behind = glm::length(glm::vec2(toBus.x, toBus.z));
    ASSERT_NEAR(behind, rig.Follow.distance, 1e-2f) << "frame " << frame;
  }
  // Makes sure the coach really drove, as a parked one could meet the conditions in the loop too.
  EXPECT_GT(vehicle.speed(), 5.0f);
  // In the bus's own frame +Z is forward, so a negative z means the camera ended up behind it.
  EXPECT_LT(glm::dot(bus.transform().InverseTransformPoint(rig.transform().position()), glm::vec3(0, 0, 1)), 0.0f);
}

}  // namespace
}  // namespace lintas
