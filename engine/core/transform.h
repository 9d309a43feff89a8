#pragma once
// Transform: position, rotation and scale of an object relative to its parent. Every object has
// one, in component slot 0. The hierarchy itself lives on GameObject (parent, children).
//
// Conventions: +X right, +Y up, +Z forward; angles in degrees. Euler angles (x pitch, y yaw,
// z roll) apply Z first, then X, then Y: rotation = yaw(Y) * pitch(X) * roll(Z). A positive yaw
// turns +Z towards +X, a positive pitch turns +Z downwards, a positive roll turns +X towards +Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees);
// Angles in [0, 360); at ±90° pitch the roll is folded into the yaw.
glm::vec3 EulerFromQuat(const glm::quat& rotation);

enum class Space { Self, World };

class Transform final : public Component {
 public:
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  Transform* parent() const;

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  // The product of the scales down the hierarchy (ignores rotation-induced shear).
  glm::vec3 lossyScale() const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
  }

  void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  static void Describe(ClassBuilder<Transform>& c);
};

}  // namespace engine
