// CamRot: the camera circling the bus.

#include "game/cameras/cam_rot.h"

#include <cmath>

#include "camera_fixture.h"

namespace lintas {
namespace {

// Gives each test a bus at a spot away from the origin, so an orbit worked out around the world's
// centre would show up as a wrong distance.
class CamRotTest : public cameras_test::CameraTest {
 protected:
  // A circling camera 5 m from the bus's middle along +X at head height, facing the bus, with
  // the scene's radius.
  CamRot& MakeCamRot(float sceneRadius) {
    engine::GameObject& camera = MakeCameraObject("RotCamera");
    camera.transform().SetPosition(bus_.transform().position() + glm::vec3(5.0f, 0.0f, 0.0f));
    camera.transform().LookAt(bus_.transform().position());
    auto& rot = camera.AddComponent<CamRot>();
    rot.radius = sceneRadius;
    return rot;
  }
  float Distance(const CamRot& rot) const {
    return glm::distance(rot.transform().position(), bus_.transform().position());
  }

  engine::GameObject& bus_ = MakeBus({3.0f, 0.0f, -4.0f});
};

// The scene's radius is only where the orbit starts. After the first frame the radius field
// already holds kOrbitRadius, while the real distance shrinks towards it at 0.5 m/s.
TEST_F(CamRotTest, StartsAtTheScenesRadiusAndClosesToElevenAtHalfAMetreASecond) {
  CamRot& rot = MakeCamRot(20.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(rot.radius, CamRot::kOrbitRadius);
  EXPECT_NEAR(Distance(rot), 20.0f - 0.5f * cameras_test::kFrameSeconds, 1e-3f);
  Seconds(4.0f);
  // 1 + 240 frames at 0.5 m/s.
  EXPECT_NEAR(Distance(rot), 20.0f - 0.5f * 241.0f / 60.0f, 1e-3f);
  Seconds(16.0f);
  // The 9 m from 20 to 11 take 18 s, and a little over 20 s have passed, so the closing has
  // stopped; the extra second shows that it stays stopped.
  EXPECT_NEAR(Distance(rot), 11.0f, 1e-3f);
  Seconds(1.0f);
  EXPECT_NEAR(Distance(rot), 11.0f, 1e-3f);
}

TEST_F(CamRotTest, CirclesAtTenDegreesASecondFacingTheBusAllTheWayRound) {
  // Starting at the final radius leaves the turning as the only motion.
  CamRot& rot = MakeCamRot(11.0f);
  Frames(1);
  const auto bearing = [&] {
    const glm::vec3 out = rot.transform().position() - bus_.transform().position();
    return glm::degrees(std::atan2(out.x, out.z));
  };
  const float start = bearing();
  Seconds(3.0f);
  // The remainder brings the difference into -180..180, so a bearing that jumps from 180 to -180
  // still gives the true turn of 3 * 10 = 30 degrees.
  EXPECT_NEAR(std::remainder(bearing() - start, 360.0f), 30.0f, 0.5f);
  const glm::vec3 toBus = glm::normalize(bus_.transform().position() - rot.transform().position());
  cameras_test::ExpectNearVec(rot.transform().forward(), toBus, 1e-3f);
  EXPECT_NEAR(rot.transform().position().y, bus_.transform().position().y, 1e-3f);
}

TEST_F(CamRotTest, CirclesTheNextBusWhenItsBusIsReplaced) {
  CamRot& rot = MakeCamRot(11.0f);
  Frames(1);
  // bus_ refers to a destroyed object from here on, so the rest of the test measures from the new
  // bus and does not call Distance().
  engine::DestroyImmediate(bus_);
  Frames(1);  // nothing to circle: stays put
  engine::GameObject& next = MakeBus({40.0f, 0.0f, 0.0f});
  Seconds(1.0f);
  // The camera found the new bus by itself; nothing assigned it.
  EXPECT_EQ(rot.cube.get(), &next);
  EXPECT_NEAR(rot.desiredPosition.y, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(rot.desiredPosition, next.transform().position()), 11.0f, 1e-3f);
}

}  // namespace
}  // namespace lintas
