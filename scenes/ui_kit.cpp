/*
 * Small factories that create a UI object, set up its rect and add its components, so that scenes
 * share one scale and style. Canvas and EventSystem make objects without a parent, and the others
 * build under the one they are given. CaptionedButton is put together from Box and Label. The
 * returned references let a caller go on adjusting the result.
 */
#include "scenes/ui_kit.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"

namespace lintas::ui_kit {

engine::GameObject& EventSystem() {
  engine::GameObject& object = engine::CreateGameObject("EventSystem");
  object.AddComponent<engine::EventSystem>();
  return object;
}

engine::GameObject& Canvas(std::string name, int sortingOrder) {
  engine::GameObject& object = engine::CreateUiObject(std::move(name));
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1280.0f, 720.0f};
  // Weighs width and height equally. At 1920×1080 both ratios to the reference are 1.5, so the
  // weight makes no difference; on other screen shapes the scale falls between the two ratios.
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = sortingOrder;
  return object;
}

engine::GameObject& FullPanel(engine::GameObject& parent, std::string name, engine::Colour colour) {
  engine::GameObject& object = engine::CreateUiObject(std::move(name), &parent);
  engine::RectTransform& rect = *engine::RectOf(object);
  // Anchors on the parent's opposite corners with no extra size keep the panel exactly as large as
  // its parent, even when that is resized.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  object.AddComponent<engine::Image>().color = colour;
  return object;
}

engine::GameObject& Box(engine::GameObject& parent, std::string name, glm::vec2 centre, glm::vec2 size,
                        engine::Colour colour) {
  engine::GameObject& object = engine::CreateUiObject(std::move(name), &parent);
  engine::RectTransform& rect = *engine::RectOf(object);
  // The anchors and pivot stay as CreateUiObject set them; a caller that wants to measure from a
  // corner changes them on the returned object.
  rect.anchoredPosition = centre;
  rect.sizeDelta = size;
  object.AddComponent<engine::Image>().color = colour;
  return object;
}

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, glm::vec2 centre, glm::vec2 size,
                    int fontSize, engine::TextAnchor alignment) {
  engine::GameObject& object = engine::CreateUiObject(std::move(name), &parent);
  engine::RectTransform& rect = *engine::RectOf(object);
  rect.anchoredPosition = centre;
  rect.sizeDelta = size;
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = kInk;
  label.raycastTarget = false;  // labels never take a press from the button under them
  return label;
}

engine::Button& CaptionedButton(engine::GameObject& parent, std::string name, std::string caption, glm::vec2 centre,
                                glm::vec2 size, std::function<void()> onClick) {
  engine::GameObject& object = Box(parent, std::move(name), centre, size, kButtonColour);
  object.AddComponent<engine::Outline>().effectColor = {0.0f, 0.0f, 0.0f, 0.6f};
  auto& button = object.AddComponent<engine::Button>();
  // Box has already added this Image, so the button tints the same graphic that forms its
  // background.
  button.targetGraphic = object.GetComponent<engine::Image>();
  button.onClick.AddListener(std::move(onClick));
  Label(object, "Caption", std::move(caption), {0.0f, 0.0f}, size, 26);
  return button;
}

}  // namespace lintas::ui_kit
