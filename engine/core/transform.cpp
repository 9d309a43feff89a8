#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Keep -0.0001 from printing as 359.9999.
  if (wrapped > 359.9995f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  // With R = Ry * Rx * Rz: forward = (cos x sin y, -sin x, cos x cos y), and the y components of
  // right and up are (cos x sin z, cos x cos z). Worked in double: near ±90° pitch these shrink
  // with cos x, and float rounding would swamp the yaw and roll they carry.
  const glm::dquat q = glm::normalize(glm::dquat(rotation));
  const glm::dvec3 forward = q * glm::dvec3(0, 0, 1);
  const glm::dvec3 right = q * glm::dvec3(1, 0, 0);
  const glm::dvec3 up = q * glm::dvec3(0, 1, 0);
  const double pitch = std::asin(std::clamp(-forward.y, -1.0, 1.0));
  double yaw, roll;
  // The band is as narrow as a float quaternion made from exactly ±90° allows (about 0.08°).
  if (std::abs(forward.y) < 1.0 - 1e-6) {
    yaw = std::atan2(forward.x, forward.z);
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; keep roll at 0.
    roll = 0.0;
    yaw = std::atan2(-right.z, right.x);
  }
  return {Wrap360(static_cast<float>(glm::degrees(pitch))), Wrap360(static_cast<float>(glm::degrees(yaw))),
          Wrap360(static_cast<float>(glm::degrees(roll)))};
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
  const glm::quat turn = QuatFromEuler(eulerDegrees);
  if (relativeTo == Space::Self) localRotation = glm::normalize(localRotation * turn);
  else SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldTarget - position();
  if (glm::length(direction) < 1e-6f) return;
  // quatLookAtLH builds a rotation whose +Z looks along the direction with +Y up, as here.
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::Describe(ClassBuilder<Transform>& c) {
  c.Field("localPosition", &Transform::localPosition)
      .Field("localScale", &Transform::localScale)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
}

}  // namespace engine
