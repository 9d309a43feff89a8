#pragma once
// A headless engine with a bus tagged "Player" and builders for camera objects, for the camera
// tests. The bus is a 12 m coach's view points (no body) unless a test adds more.

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/cameras/bus_view_points.h"
#include "game/cameras/camera_controller.h"
#include "game/cameras/vehicle_view_config.h"

namespace lintas::cameras_test {

constexpr float kFrameSeconds = 1.0f / 60.0f;

inline void ExpectNearVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine::Screen::Reset();
    engine::Input::Reset();
  }
  ~CameraTest() override { engine::Input::Reset(); }

  // A coach at `position` facing `yawDegrees`, with its view points unless told otherwise.
  engine::GameObject& MakeBus(glm::vec3 position = {0.0f, 0.0f, 0.0f}, float yawDegrees = 0.0f, bool viewPoints = true) {
    engine::GameObject& bus = engine::CreateGameObject("Bus");
    bus.tag = "Player";
    bus.transform().SetPosition(position);
    bus.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    if (viewPoints) AddBusViewPoints(bus, {});
    return bus;
  }
  engine::GameObject& MakeCameraObject(const std::string& name = "Main Camera") {
    engine::GameObject& object = engine::CreateGameObject(name);
    object.tag = engine::Camera::kMainCameraTag;
    object.AddComponent<engine::Camera>();
    return object;
  }
  // The rig with a mirror overlay that starts hidden; the rig finds the bus in its first frame.
  CameraController& MakeRig() {
    engine::GameObject& camera = MakeCameraObject();
    auto& rig = camera.AddComponent<CameraController>();
    mirror_ = &engine::CreateGameObject("Spion");
    mirror_->SetActive(false);
    rig.Spion = mirror_;
    return rig;
  }
  void Frames(int count, float seconds = kFrameSeconds) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(seconds);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-4f))); }

  engine::Engine engine_;
  engine::GameObject* mirror_ = nullptr;
};

}  // namespace lintas::cameras_test
