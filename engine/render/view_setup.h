#pragma once
// ViewSetup: one camera's view of the world, as the 3D pass needs it (no GL here).
//
// Matrices are in the engine's conventions (left-handed, +Z forward); `projection` already
// turns view space into GL clip space. The viewport is in pixels of the target, origin
// bottom-left.

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/colour.h"
#include "engine/render/render_texture.h"
#include "engine/ui/rect.h"

namespace engine {

struct ViewSetup {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  Rect viewport;              // pixels
  bool clearColour = true;    // with the sky colour (or `background` when skyClear is off)
  bool skyClear = true;
  bool clearDepth = true;
  Colour background{0.0f, 0.0f, 0.0f, 1.0f};
  std::shared_ptr<RenderTexture> target;  // none: the screen
  float depth = 0.0f;                 // cameras draw in ascending depth
};

// A perspective view from `position` along the rotation's +Z, fov vertical in degrees.
ViewSetup PerspectiveView(glm::vec3 position, glm::quat rotation, float fovDegrees, float aspect, float nearClip,
                          float farClip);
// An orthographic view: `halfHeight` metres above and below the centre (a map camera).
ViewSetup OrthographicView(glm::vec3 position, glm::quat rotation, float halfHeight, float aspect, float nearClip,
                           float farClip);
// The view drawn when the scene has no camera: from behind and above the origin, looking at it
// (the garage's display point).
ViewSetup DefaultView(int width, int height);

}  // namespace engine
