/*
 * Turns a world's cameras into the list of views to draw, in drawing order. CollectViews filters
 * the cameras, ViewOf resolves each one's matrices, viewport and clear flags for the given screen
 * size, and a sort then orders the results. If no camera qualifies, the list holds one default
 * view, so it is not empty.
 */
#include "engine/render/camera_views.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

ViewSetup ViewOf(const Camera& camera, int width, int height) {
  ViewSetup v;
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
  const glm::vec2 size = camera.PixelSize(screen);
  v.position = camera.transform().position();
  v.view = camera.ViewMatrix();
  // The aspect follows the width and height passed in, not Screen, so the projection matches the
  // viewport set below.
  v.projection = camera.ProjectionMatrix(size.y > 0.0f ? size.x / size.y : 1.0f);
  v.target = camera.targetTexture;
  v.viewport = camera.targetTexture ? Rect{0.0f, 0.0f, size.x, size.y}
                                    : Rect{camera.rect.x * screen.x, camera.rect.y * screen.y, size.x, size.y};
  v.clearColour = camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
  // Skybox sets clearColour as well as skyClear; SolidColor sets clearColour alone.
  v.skyClear = camera.clearFlags == CameraClearFlags::Skybox;
  v.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
  v.background = camera.backgroundColor;
  v.depth = camera.depth;
  return v;
}

}  // namespace

std::vector<ViewSetup> CollectViews(const World& world, int width, int height) {
  std::vector<ViewSetup> views;
  for (GameObject* object : world.ObjectsInHierarchyOrder()) {
    if (!object->activeInHierarchy()) continue;
    const Camera* camera = object->GetComponent<Camera>();
    if (!camera || !camera->enabled()) continue;
    ViewSetup view = ViewOf(*camera, width, height);
    if (view.viewport.width < 1.0f || view.viewport.height < 1.0f) continue;  // a zero-sized rect
    views.push_back(view);
  }
  if (views.empty()) return {DefaultView(width, height)};
  // Stable, so cameras of equal depth keep their hierarchy order from frame to frame.
  std::stable_sort(views.begin(), views.end(), [](const ViewSetup& a, const ViewSetup& b) {
    if (static_cast<bool>(a.target) != static_cast<bool>(b.target)) return static_cast<bool>(a.target);
    return a.depth < b.depth;
  });
  return views;
}

}  // namespace engine
