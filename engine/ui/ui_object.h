#pragma once
// Making and aiming at UI objects.
//
//   GameObject& canvas = CreateUiObject("Canvas");
//   canvas.AddComponent<Canvas>();
//   GameObject& button = CreateUiObject("Play", &canvas);
//   button.AddComponent<Image>();
//   button.AddComponent<Button>().onClick.AddListener(...);
//
// Every UI element needs a RectTransform; these objects get one at once (slot 1), so a scene
// builder can lay them out before they wake.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class RectTransform;

GameObject& CreateUiObject(std::string name, GameObject* parent = nullptr);

// The object's RectTransform, or nullptr.
RectTransform* RectOf(const GameObject& object);

// The centre of the object's rect in screen pixels (origin bottom-left, y up): where
// `pointer down on X` aims. Nothing for an object without a RectTransform.
std::optional<glm::vec2> ScreenCentreOf(const GameObject& object);

}  // namespace engine
