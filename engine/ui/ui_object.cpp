/*
 * Creates game objects that carry a RectTransform from the start, and finds where an object's rect
 * lies on the screen.
 */
#include "engine/ui/ui_object.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GameObject& CreateUiObject(std::string name, GameObject* parent) {
  GameObject& object = CreateGameObject(std::move(name), parent);
  object.AddComponent<RectTransform>();
  return object;
}

RectTransform* RectOf(const GameObject& object) { return object.GetComponent<RectTransform>(); }

std::optional<glm::vec2> ScreenCentreOf(const GameObject& object) {
  const RectTransform* rect = RectOf(object);
  // An empty result keeps "no rect" apart from a real centre at (0, 0).
  if (!rect) return std::nullopt;
  return rect->ScreenCentre();
}

}  // namespace engine
