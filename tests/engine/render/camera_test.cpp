// Camera maths: the view and projection of our +Z-forward cameras, screen points and rays,
// and which camera is the main one. No drawing.

#include "engine/render/camera.h"

#include <cmath>
#include <memory>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Resets the process-wide screen before each test. The expected numbers below rest on the size
// this gives, 1280 x 720, whose middle is (640, 360).
class CameraMathsTest : public ::testing::Test {
 protected:
  CameraMathsTest() { Screen::Reset(); }
  Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, const std::string& tag = "Untagged") {
    GameObject& object = CreateGameObject("Camera");
    object.tag = tag;
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
  }
  // With w = 1 the view's translation applies as well as its rotation. A view matrix leaves w at
  // 1, so no divide is needed.
  static glm::vec3 Eye(const Camera& camera, glm::vec3 world) { return glm::vec3(camera.ViewMatrix() * glm::vec4(world, 1.0f)); }

  Engine engine_;
};

TEST_F(CameraMathsTest, TheViewLooksAlongTheCamerasForwardIntoGlEyeSpace) {
  // A zero `ahead` means the direction is taken from the camera's own forward vector. The last
  // case needs this, as it mixes pitch, yaw and roll.
  struct Case { glm::vec3 euler; glm::vec3 ahead; };
  // Yaw turns +Z towards +X; a positive pitch looks down.
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, -90, 0}, {-1, 0, 0}},
                        Case{{90, 0, 0}, {0, -1, 0}}, Case{{30, 45, 10}, {}}}) {
    Camera& camera = MakeCamera({3.0f, 2.0f, 1.0f}, c.euler);
    const glm::vec3 ahead = c.ahead == glm::vec3(0.0f) ? camera.transform().forward() : c.ahead;
    // GL eye space looks down -Z, so a point 5 ahead must land at z = -5. The right and up checks
    // that follow catch a mirrored or rolled view.
    ExpectNear(Eye(camera, camera.transform().position() + 5.0f * ahead), {0.0f, 0.0f, -5.0f});
    ExpectNear(Eye(camera, camera.transform().position() + camera.transform().right()), {1.0f, 0.0f, 0.0f});
    ExpectNear(Eye(camera, camera.transform().position() + camera.transform().up()), {0.0f, 1.0f, 0.0f});
  }
}

TEST_F(CameraMathsTest, WorldToScreenPutsWhatIsAheadInTheMiddleOfItsViewport) {
  Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  // The third component is the distance ahead of the camera, not a 0 to 1 depth: from z = -10 to
  // the origin is 10.
  ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {640.0f, 360.0f, 10.0f});
  const glm::vec3 rightUp = camera.WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(rightUp.x, 640.0f);
  EXPECT_GT(rightUp.y, 360.0f);
  // The top of a 60-degree view at 10 m is tan(30°) * 10 above the middle.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 10.0f * std::tan(glm::radians(30.0f)), 0}).y, 720.0f, 1e-2f);
  // The right half of the screen starts at 640 and is 640 wide, so its middle is 640 + 320 = 960.
  // The aspect follows the viewport, not the whole screen.
  camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 0}).x, 960.0f, 1e-2f);
  EXPECT_NEAR(camera.aspect(), 640.0f / 720.0f, 1e-5f);
}

TEST_F(CameraMathsTest, AScreenPointsRayPassesThroughWhatIsDrawnThere) {
  // Both projections take the same round trip, from world to screen and back to a ray, with a
  // camera that is off-centre and turned on two axes.
  for (bool orthographic : {false, true}) {
    Camera& camera = MakeCamera({2, 5, -8}, {20, 15, 0});
    camera.orthographic = orthographic;
    const Ray middle = camera.ScreenPointToRay({640.0f, 360.0f});
    ExpectNear(middle.direction, camera.transform().forward());
    for (glm::vec3 world : {glm::vec3(1, 0, 3), glm::vec3(-4, 2, 6), glm::vec3(5, 1, 0)}) {
      const glm::vec3 screen = camera.WorldToScreenPoint(world);
      const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
      // Subtracting the part of this vector that runs along the ray leaves its distance from the
      // line. That holds only if the ray's direction has unit length.
      const glm::vec3 toWorld = world - ray.origin;
      // The world point lies on the ray: no part of it off the ray's line.
      ExpectNear(toWorld - ray.direction * glm::dot(toWorld, ray.direction), glm::vec3(0.0f), 2e-3f);
      // Orthographic rays are parallel and differ only in origin, whereas perspective rays fan
      // out.
      if (orthographic) ExpectNear(ray.direction, camera.transform().forward());
    }
  }
}

TEST_F(CameraMathsTest, ARenderTextureCameraMeasuresItsTexture) {
  Camera& camera = MakeCamera({0, 50, 0}, {90, 0, 0});
  camera.orthographic = true;
  // The size is half the visible height. The top edge is therefore 100 from the centre, and at
  // aspect 512 / 256 = 2 the right edge is 200 away.
  camera.orthographicSize = 100.0f;
  camera.targetTexture = std::make_shared<RenderTexture>(RenderTexture{.name = "Minimap", .width = 512, .height = 256});
  EXPECT_EQ(camera.PixelSize(), glm::vec2(512.0f, 256.0f));
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  // Looking straight down with +Z up the picture: the ground 100 m ahead is the top edge.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 100}).y, 256.0f, 1e-2f);
  EXPECT_NEAR(camera.WorldToScreenPoint({200, 0, 0}).x, 512.0f, 1e-2f);
}

TEST_F(CameraMathsTest, MainIsTheEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);
  // The disabled camera carries the tag and is made first, so a lookup that stopped at the first
  // tagged camera would fail here.
  Camera& off = MakeCamera({0, 0, 0}, {0, 0, 0}, Camera::kMainCameraTag);
  off.SetEnabled(false);
  Camera& on = MakeCamera({0, 0, 0}, {0, 0, 0}, Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), &on);
  // Deactivating the object rules its camera out too, although the component itself stays enabled.
  on.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
