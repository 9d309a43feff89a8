#pragma once
// Camera: what a view of the scene looks like (projection, viewport, clearing, order). Data
// only; the renderer reads it each frame and draws every enabled, live camera in `depth`
// order (lower first), each into its viewport rect of the screen or into its target texture.
//
// The camera looks along its Transform's +Z with +Y up and +X to the right (the engine's
// conventions). ViewMatrix turns that into OpenGL's eye space, which looks down -Z, so the
// matrices below go straight into a GL shader with clip depth -1..1.
//
// Screen points are pixels with the origin at the bottom-left corner and y upwards.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/colour.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/render/render_texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

constexpr auto DescribeEnum(CameraClearFlags) {
  return std::array{std::pair{"Skybox", CameraClearFlags::Skybox}, std::pair{"SolidColor", CameraClearFlags::SolidColor},
                    std::pair{"Depth", CameraClearFlags::Depth}, std::pair{"Nothing", CameraClearFlags::Nothing}};
}

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  // Normalised viewport: x, y of the bottom-left corner, then width and height, all 0..1.
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Colour backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  std::shared_ptr<RenderTexture> targetTexture;  // none: the screen

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();

  // Size in pixels of what this camera draws into: its target texture, or its rect of the
  // screen (Screen's size when none is given).
  glm::vec2 PixelSize() const;
  glm::vec2 PixelSize(glm::vec2 screenPixels) const;
  float aspect() const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(aspect()); }
  glm::mat4 ProjectionMatrix(float aspectRatio) const;

  // Viewport points are 0..1 across this camera's rect, bottom-left origin.
  Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
  Ray ScreenPointToRay(glm::vec2 screenPixels) const;
  // x, y in screen pixels, z the distance in front of the camera (negative: behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  static void Describe(ClassBuilder<Camera>& c);
};

// The maths without a component, for anything that has a pose and lens but no camera.
glm::mat4 ViewMatrixFromPose(const glm::vec3& position, const glm::quat& rotation);
glm::mat4 PerspectiveMatrix(float fieldOfViewDegrees, float aspectRatio, float nearClip, float farClip);
glm::mat4 OrthographicMatrix(float halfHeight, float aspectRatio, float nearClip, float farClip);

}  // namespace engine
