/*
 * Lets the player swing the camera round the target with no smoothing. Update turns input into
 * yaw, pitch and distance, and Place turns those into a position and an aim; Reset puts the angles
 * back and goes through the same Place. DragPixels remembers between frames which fingers and
 * mouse presses began on the UI, so it relies on being called every frame: a touch reports its
 * beginning only once.
 */
#include "game/cameras/camera_orbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event.h"
#include "game/cameras/camera_smooth_follow.h"
#include "game/cameras/ground_clearance.h"
#include "game/cameras/vehicle_view_config.h"

namespace lintas {
namespace {

// Without an event system nothing counts as UI, so every drag turns the view.
bool OverUi(int pointerId) {
  const engine::EventSystem* events = engine::EventSystem::current();
  return events && events->IsPointerOverGameObject(pointerId);
}

}  // namespace

// This frame's drag in pixels: the first finger that moved and did not go down on the UI (so
// steering with one hand and turning the view with the other both work); the mouse held down
// away from the UI when no finger is down, so a mouse that is also fed as a touch is not
// counted twice.
glm::vec2 CameraOrbit::DragPixels() {
  const auto& touches = engine::Input::touches();
  // Forgets fingers that have been lifted; otherwise a later finger given the same id would be
  // barred from turning the view.
  std::erase_if(uiFingers_, [&](int id) {
    return std::none_of(touches.begin(), touches.end(), [id](const engine::Touch& t) { return t.fingerId == id; });
  });
  for (const engine::Touch& t : touches) {
    // The choice is made where the finger goes down and kept until it lifts: sliding off a button
    // does not start turning the view, and sliding onto one does not stop it.
    if (t.phase == engine::TouchPhase::Began && OverUi(t.fingerId)) uiFingers_.push_back(t.fingerId);
  }
  for (const engine::Touch& t : touches) {
    if (t.phase != engine::TouchPhase::Moved) continue;
    if (std::find(uiFingers_.begin(), uiFingers_.end(), t.fingerId) != uiFingers_.end()) continue;
    return t.deltaPosition;
  }
  if (!touches.empty()) return glm::vec2(0.0f);
  // As with fingers, the place of the press decides for as long as the button is held.
  if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1)) mouseOnUi_ = OverUi(engine::kMousePointerId);
  const bool held = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1);
  if (!held || mouseOnUi_) return glm::vec2(0.0f);
  return {engine::Input::GetAxisRaw("Mouse X"), engine::Input::GetAxisRaw("Mouse Y")};
}

void CameraOrbit::SetViewConfig(const VehicleViewConfig& viewConfig) {
  minDistance = viewConfig.viewMinDistance;
  distance = std::max(viewConfig.viewDistance, minDistance);
  // The limit only ever grows: a distance of 10 asks for 25 and leaves the default 30 alone, while
  // 14 raises it to 35. A later, shorter view does not bring it down again.
  maxDistance = std::max(maxDistance, distance * 2.5f);
  minHeight = viewConfig.viewMinHeight;
}

void CameraOrbit::Reset(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) {
  // The angles are reset even without a target, ready for the next Update that has one. The
  // distance the player chose is kept.
  yaw = 0.0f;
  pitch = resetPitch;
  if (target) Place(self, *target, target->position() + targetOffset);
}

void CameraOrbit::Update(engine::Transform& self, engine::Transform* target, glm::vec3 targetOffset) {
  if (!target) return;
  ReadInput();
  Place(self, *target, target->position() + targetOffset);
}

void CameraOrbit::ReadInput() {
  const glm::vec2 drag = DragPixels();
  // A stick gives a rate, so it is scaled by the frame time: full tilt at 120 degrees per second
  // is 2 degrees in a 1/60 s frame. A drag is already this frame's movement and must not be
  // scaled.
  const float stepDegrees = stickDegreesPerSecond * engine::Time::deltaTime();
  yaw += drag.x * dragDegreesPerPixel + GetInputForAxis(horizontalAxis) * stepDegrees;
  pitch -= drag.y * dragDegreesPerPixel + GetInputForAxis(verticalAxis) * stepDegrees;
  // Wraps to -180..180, so 190 becomes -170: the same view, without the number growing as the
  // player keeps turning.
  yaw = std::remainder(yaw, 360.0f);
  pitch = std::clamp(pitch, minPitch, maxPitch);
  const float scroll = engine::Input::GetAxisRaw("Mouse ScrollWheel");
  // Zooming is proportional: a scroll of 1 takes 10 to 9. The inner max keeps the bounds in order
  // for std::clamp if maxDistance is set below minDistance.
  distance = std::clamp(distance * (1.0f - scroll * zoomPerScroll), minDistance, std::max(minDistance, maxDistance));
}

void CameraOrbit::Place(engine::Transform& self, const engine::Transform& target, glm::vec3 point) const {
  // Only the heading is taken from the bus, so its pitching and rolling do not tilt the view.
  const float heading = HeadingDegrees(target.forward(), 0.0f);
  const glm::quat turn = engine::QuatFromEuler({pitch, heading + yaw, 0.0f});
  const glm::vec3 position = KeepAboveGround(point + turn * glm::vec3(0.0f, 0.0f, -distance), &target, minHeight);
  self.SetPosition(position);
  // Must follow SetPosition: the ground may have raised the camera, and the aim has to be taken
  // from where it really is.
  self.LookAt(point);
}

void CameraOrbit::Describe(engine::RecordBuilder<CameraOrbit>& r) {
  r.Field("distance", &CameraOrbit::distance)
      .Field("minDistance", &CameraOrbit::minDistance)
      .Field("maxDistance", &CameraOrbit::maxDistance)
      .Field("minHeight", &CameraOrbit::minHeight)
      .Field("yaw", &CameraOrbit::yaw)
      .Field("pitch", &CameraOrbit::pitch)
      .Field("resetPitch", &CameraOrbit::resetPitch)
      .Field("minPitch", &CameraOrbit::minPitch)
      .Field("maxPitch", &CameraOrbit::maxPitch)
      .Field("dragDegreesPerPixel", &CameraOrbit::dragDegreesPerPixel)
      .Field("stickDegreesPerSecond", &CameraOrbit::stickDegreesPerSecond)
      .Field("zoomPerScroll", &CameraOrbit::zoomPerScroll)
      .Field("horizontalAxis", &CameraOrbit::horizontalAxis)
      .Field("verticalAxis", &CameraOrbit::verticalAxis);
}

}  // namespace lintas
