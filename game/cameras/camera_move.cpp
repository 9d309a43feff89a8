/*
 * Turns touch, mouse and scroll input into a yaw, a pitch and a distance, and moves the camera to
 * the point these give on a sphere round the target. A task begun in Start takes the first angles
 * from the transform and replaces the yaw a moment later. Each frame Update lets the input steps
 * change the three numbers, clamps the pitch, and only then writes the transform once, so the
 * order in which input arrives never shows as a half-made move.
 */
#include "game/cameras/camera_move.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace lintas {
namespace {

// The same constant step per moved pixel whatever the frame rate, as the turn rates are tuned.
constexpr float kTurnScale = 0.02f;

bool Moved(const engine::Touch& t) { return t.phase == engine::TouchPhase::Moved; }

}  // namespace

// Folds by a single turn only: 370 becomes 10, but 800 becomes 440 and ends at max. That is enough
// for a pitch clamped every frame. min must not exceed max, as std::clamp requires.
float CameraMove::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void CameraMove::Start() { StartTask(TakeStartingYaw()); }

engine::Task CameraMove::TakeStartingYaw() {
  const glm::vec3 angles = transform().eulerAngles();
  // x holds the turn about the Y axis and y the turn about the X axis, so the two are crossed here
  // and crossed back in Update.
  x = angles.y;
  y = angles.x;
  // Our bodies have no rotation lock; a kinematic body keeps to the transform set here, which
  // is what freezing its rotation is for.
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  // Whatever yaw the player adds during the wait is dropped, since x is replaced afterwards and
  // not added to.
  co_await engine::WaitSeconds(0.3f);
  x = newXValue;
}

void CameraMove::Update() {
  if (!canDrag || !target || !gameObject().GetComponent<engine::Camera>()) return;
  Zoom();
  Turn();
  Pinch();
  // Turn ignores two fingers, so with two down the view turns by the mouse axes, on top of any
  // change Pinch made to the distance.
  if (engine::Input::touchCount() == 2) {
    x += engine::Input::GetAxis("Mouse X") * xSpeed * kTurnScale;
    y -= engine::Input::GetAxis("Mouse Y") * ySpeed * kTurnScale;
  }
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const glm::quat rotation = engine::QuatFromEuler({y, x, 0.0f});
  const glm::vec3 centre = target->position() + glm::vec3(0.0f, yOffset, 0.0f);
  const glm::vec3 position = rotation * glm::vec3(0.0f, 0.0f, -distance) + centre;
  // cameraSpeed is a whole number, so the share comes out as 0 or 1: at 0 the camera keeps its
  // place but still takes the new rotation.
  const float share = std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
  engine::Transform& self = transform();
  self.SetPositionAndRotation(self.position() + (position - self.position()) * share, rotation);
}

void CameraMove::Zoom() {
  // The step grows with the distance, so a wheel value of 0.1 takes 1.0 to 1.1 and 0.5 to 0.55.
  distance += engine::Input::GetAxis("Mouse ScrollWheel") * distance;
  distance = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
}

void CameraMove::Turn() {
  if (engine::Input::touchCount() != 1 || !Moved(engine::Input::GetTouch(0))) return;
  touch = engine::Input::GetTouch(0);
  x += touch.deltaPosition.x * xSpeed * kTurnScale;
  y -= touch.deltaPosition.y * ySpeed * kTurnScale;
}

// Spreading fingers move the camera away, closing them bring it nearer.
void CameraMove::Pinch() {
  if (engine::Input::touchCount() < 2) return;
  const engine::Touch& first = engine::Input::GetTouch(0);
  const engine::Touch& second = engine::Input::GetTouch(1);
  if (!Moved(first) && !Moved(second)) return;
  curDist = glm::length(first.position - second.position);
  // The step is the fingers' movement relative to each other: deltas of (3, 0) and (-3, 0) with a
  // pinchSpeed of 1 give 6 / 10 = 0.6. Two fingers sliding together give 0. The sign comes from
  // comparing the gap with lastDist.
  const float step = glm::length(first.deltaPosition - second.deltaPosition) * pinchSpeed / 10.0f;
  distance += curDist > lastDist ? step : -step;
  lastDist = curDist;
}

void CameraMove::Describe(engine::ClassBuilder<CameraMove>& c) {
  c.Field("target", &CameraMove::target)
      .Field("distance", &CameraMove::distance)
      .Field("cameraSpeed", &CameraMove::cameraSpeed)
      .Field("xSpeed", &CameraMove::xSpeed)
      .Field("ySpeed", &CameraMove::ySpeed)
      .Field("pinchSpeed", &CameraMove::pinchSpeed)
      .Field("lastDist", &CameraMove::lastDist)
      .Field("curDist", &CameraMove::curDist)
      .Field("yMinLimit", &CameraMove::yMinLimit)
      .Field("yMaxLimit", &CameraMove::yMaxLimit)
      .Field("xLimMin", &CameraMove::xLimMin)
      .Field("xLimMax", &CameraMove::xLimMax)
      .Field("minDistance", &CameraMove::minDistance)
      .Field("maxDistance", &CameraMove::maxDistance)
      .Field("x", &CameraMove::x)
      .Field("y", &CameraMove::y)
      .Field("canDrag", &CameraMove::canDrag)
      .Field("newXValue", &CameraMove::newXValue)
      .Field("yOffset", &CameraMove::yOffset);
}

}  // namespace lintas
