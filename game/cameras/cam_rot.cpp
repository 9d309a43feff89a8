/*
 * Circles the camera about a centre while easing its distance towards a radius. Each Update turns
 * first and corrects the distance afterwards, and looks the centre up by tag again when the
 * reference is empty.
 */
#include "game/cameras/cam_rot.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace lintas {
namespace {

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  const glm::vec3 gap = to - from;
  const float length = glm::length(gap);
  if (length <= maxStep || length == 0.0f) return to;
  return from + gap / length * maxStep;
}

}  // namespace

bool CamRot::FindCenter() {
  engine::GameObject* player = engine::FindWithTag("Player");
  if (!player) return false;
  cube = player;
  center = player->transform();
  return true;
}

// The point `radius` from the centre on the line through the camera. A camera exactly at the
// centre has no such line; it backs off along the centre's -Z.
glm::vec3 CamRot::PointAtRadius() const {
  const glm::vec3 middle = center->position();
  glm::vec3 out = transform().position() - middle;
  out = glm::length(out) > 1e-6f ? glm::normalize(out) : -center->forward();
  return middle + out * radius;
}

void CamRot::Start() {
  // PointAtRadius reads radius, so the scene's value has to be used before the next line
  // overwrites it.
  if (FindCenter()) transform().SetPosition(PointAtRadius());
  radius = kOrbitRadius;
}

void CamRot::Update() {
  if (!center && !FindCenter()) return;
  const float dt = engine::Time::deltaTime();
  // A zero axis cannot be normalized; the turn is then skipped and only the distance changes.
  if (glm::length(axis) > 1e-6f) {
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * dt), glm::normalize(axis));
    const glm::vec3 middle = center->position();
    engine::Transform& self = transform();
    self.SetPositionAndRotation(middle + turn * (self.position() - middle), turn * self.rotation());
  }
  // Taken after the turn, so the goal lies on the camera's new line from the centre and the easing
  // does not undo the turn.
  desiredPosition = PointAtRadius();
  transform().SetPosition(MoveTowards(transform().position(), desiredPosition, radiusSpeed * dt));
}

void CamRot::Describe(engine::ClassBuilder<CamRot>& c) {
  c.Field("cube", &CamRot::cube)
      .Field("center", &CamRot::center)
      .Field("axis", &CamRot::axis)
      .Field("desiredPosition", &CamRot::desiredPosition)
      .Field("radius", &CamRot::radius)
      .Field("radiusSpeed", &CamRot::radiusSpeed)
      .Field("rotationSpeed", &CamRot::rotationSpeed);
}

}  // namespace lintas
