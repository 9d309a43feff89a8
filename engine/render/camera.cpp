/*
 * Turns a camera's pose and lens into view and projection matrices, and uses them to map points
 * between world, viewport and screen. The free functions hold the maths, and the Camera methods
 * feed them the transform and the lens fields. ScreenPointToRay and WorldToScreenPoint go through
 * the same two matrices and the same pixel origin, so they agree on where a pixel lies. Sizes are
 * read at each call, from the target texture if there is one, otherwise from rect and Screen.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"

namespace engine {

// A quaternion's conjugate is its inverse only at unit length, hence the normalize before it.
glm::mat4 ViewMatrixFromPose(const glm::vec3& position, const glm::quat& rotation) {
  // Inverse of the rigid pose (scale is not part of a view), then +Z forward becomes GL's -Z.
  const glm::mat4 worldToCamera = glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
                                  glm::translate(glm::mat4(1.0f), -position);
  // For an unrotated camera at the origin, a point at z = 5 ahead ends up at z = -5 in eye space.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 PerspectiveMatrix(float fieldOfViewDegrees, float aspectRatio, float nearClip, float farClip) {
  return glm::perspective(glm::radians(fieldOfViewDegrees), aspectRatio, nearClip, farClip);
}

// A halfHeight of 5 with aspect 2 shows x from -10 to 10 and y from -5 to 5.
glm::mat4 OrthographicMatrix(float halfHeight, float aspectRatio, float nearClip, float farClip) {
  const float halfWidth = halfHeight * aspectRatio;
  return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  for (GameObject* object : world->FindGameObjectsWithTag(kMainCameraTag)) {
    auto* camera = object->GetComponent<Camera>();
    // Only the component's own switch is tested here; whether the object is active is left to the
    // tag search.
    if (camera && camera->enabled()) return camera;
  }
  return nullptr;
}

glm::vec2 Camera::PixelSize(glm::vec2 screenPixels) const {
  // A target texture is filled whole, so rect counts only for the screen: a rect width of 0.5 on
  // 1920 pixels gives 960.
  if (targetTexture) return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
  return {rect.z * screenPixels.x, rect.w * screenPixels.y};
}

glm::vec2 Camera::PixelSize() const {
  return PixelSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float Camera::aspect() const {
  const glm::vec2 size = PixelSize();
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const { return ViewMatrixFromPose(transform().position(), transform().rotation()); }

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  if (orthographic) return OrthographicMatrix(orthographicSize, aspectRatio, nearClipPlane, farClipPlane);
  return PerspectiveMatrix(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

// Unprojects the point on the near and far planes and joins the two, which serves perspective and
// orthographic lenses alike. The ray therefore starts on the near plane, not at the camera's
// position.
Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
  const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
  const auto unproject = [&](float z) {
    const glm::vec4 p = inverse * glm::vec4(ndc, z, 1.0f);
    return glm::vec3(p) / p.w;
  };
  const glm::vec3 nearPoint = unproject(-1.0f);
  const glm::vec3 farPoint = unproject(1.0f);
  return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

namespace {
glm::vec2 ScreenOrigin(const Camera& camera) {
  if (camera.targetTexture) return glm::vec2(0.0f);
  return {camera.rect.x * static_cast<float>(Screen::width()), camera.rect.y * static_cast<float>(Screen::height())};
}
}  // namespace

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels) const {
  // At least one pixel each way, so an empty rect does not divide by zero.
  const glm::vec2 size = glm::max(PixelSize(), glm::vec2(1.0f));
  return ViewportPointToRay((screenPixels - ScreenOrigin(*this)) / size);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
  // Distance along the camera's forward in world units, not a depth-buffer value.
  const float ahead = glm::dot(world - transform().position(), transform().forward());
  // In perspective w is zero in the camera's own plane and negative behind it, where x and y come
  // out mirrored; check the sign of z before using them.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const glm::vec2 viewport = glm::vec2(clip) / w * 0.5f + 0.5f;
  return {ScreenOrigin(*this) + viewport * PixelSize(), ahead};
}

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
