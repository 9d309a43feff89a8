#pragma once
// Places a UI element by its lower-left corner: anchored and pivoted at the parent's lower-left
// corner, so `lowerLeft` is the offset of the element's corner from the parent's.

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"

namespace test_support {

inline engine::RectTransform& Place(engine::GameObject& object, glm::vec2 lowerLeft, glm::vec2 size) {
  engine::RectTransform& rect = *engine::RectOf(object);
  rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
  rect.anchoredPosition = lowerLeft;
  rect.sizeDelta = size;
  return rect;
}

}  // namespace test_support
