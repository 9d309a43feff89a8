#pragma once
// Small builders for the scenes' UI: a landscape canvas scaled from 1280×720, panels, labels
// and captioned buttons. Positions are in reference pixels from the parent's centre.

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/colour.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace lintas::ui_kit {

inline constexpr engine::Colour kPanelColour{0.05f, 0.09f, 0.16f, 0.82f};
inline constexpr engine::Colour kButtonColour{0.95f, 0.62f, 0.1f, 1.0f};
inline constexpr engine::Colour kInk{1.0f, 1.0f, 1.0f, 1.0f};

// The scene's event system; make it first so it handles the frame's input before others run.
engine::GameObject& EventSystem();
engine::GameObject& Canvas(std::string name, int sortingOrder = 0);
// A panel filling its parent.
engine::GameObject& FullPanel(engine::GameObject& parent, std::string name, engine::Colour colour = kPanelColour);
engine::GameObject& Box(engine::GameObject& parent, std::string name, glm::vec2 centre, glm::vec2 size, engine::Colour colour);
engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, glm::vec2 centre, glm::vec2 size,
                    int fontSize = 28, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Button& CaptionedButton(engine::GameObject& parent, std::string name, std::string caption, glm::vec2 centre,
                                glm::vec2 size, std::function<void()> onClick);

}  // namespace lintas::ui_kit
