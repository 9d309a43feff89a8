/*
 * Builds the camera matrices for the 3D pass. PerspectiveView and OrthographicView share
 * ViewMatrix and differ in the projection; both leave the viewport for the caller to fill in,
 * while DefaultView also sets it to the full target size.
 */
#include "engine/render/view_setup.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The engine looks along +Z; GL's eye space looks along -Z, so the view mirrors z.
glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation) {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

}  // namespace

ViewSetup PerspectiveView(glm::vec3 position, glm::quat rotation, float fovDegrees, float aspect, float nearClip,
                          float farClip) {
  ViewSetup v;
  v.position = position;
  v.view = ViewMatrix(position, rotation);
  // The limits keep degenerate camera values, such as a zero aspect or a far plane at the near
  // plane, from dividing by zero.
  v.projection = glm::perspective(glm::radians(std::clamp(fovDegrees, 1.0f, 179.0f)), std::max(aspect, 1e-4f),
                                  std::max(nearClip, 1e-4f), std::max(farClip, nearClip + 1e-3f));
  return v;
}

ViewSetup OrthographicView(glm::vec3 position, glm::quat rotation, float halfHeight, float aspect, float nearClip,
                           float farClip) {
  ViewSetup v;
  v.position = position;
  v.view = ViewMatrix(position, rotation);
  const float h = std::max(halfHeight, 1e-4f), w = h * std::max(aspect, 1e-4f);
  // A halfHeight of 10 with an aspect of 1.5 shows 30 units across and 20 up.
  v.projection = glm::ortho(-w, w, -h, h, nearClip, std::max(farClip, nearClip + 1e-3f));
  return v;
}

ViewSetup DefaultView(int width, int height) {
  const glm::vec3 eye(0.0f, 3.2f, -14.0f), target(0.0f, 1.4f, 0.0f);
  const glm::vec3 forward = glm::normalize(target - eye);
  // A rotation taking +Z to `forward` with +Y kept up (yaw, then pitch).
  const float yaw = std::atan2(forward.x, forward.z);
  // A positive turn about +X tips +Z towards -Y, hence the minus: here forward.y is about -0.13,
  // giving a pitch of about +7 degrees, downwards.
  const float pitch = -std::asin(forward.y);
  const glm::quat rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
  const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  ViewSetup v = PerspectiveView(eye, rotation, 50.0f, aspect, 0.1f, 1000.0f);
  v.viewport = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  return v;
}

}  // namespace engine
