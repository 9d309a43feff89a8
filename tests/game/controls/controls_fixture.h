/*
 * Gives each test cleared input and its own settings, then a scene to put controls in. The
 * constructor resets the global state and installs an in-memory store before it builds the scene,
 * and the destructor detaches the store and clears the input again. Tests add elements, feed input
 * and call Frames to have it processed.
 */
#pragma once
// A headless engine with a settings store, an event system and a canvas at scale 1 (canvas
// units are screen pixels), for the driving controls' tests.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"

namespace lintas::controls_test {

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::VirtualInput::Reset();
    engine::Prefs::Use(store_.get());
    events_ = &engine::CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    canvas_ = &engine::CreateUiObject("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  ~ControlsTest() override {
    engine::Prefs::Use(nullptr);
    engine::VirtualInput::Reset();
    engine::Input::Reset();
  }

  // A UI element centred on `centre` (screen pixels).
  engine::GameObject& MakeElement(const std::string& name, glm::vec2 centre, glm::vec2 size,
                                  engine::GameObject* parent = nullptr) {
    engine::GameObject& object = engine::CreateUiObject(name, parent ? parent : canvas_);
    engine::RectTransform& rect = *engine::RectOf(object);
    // Anchors on the parent's corner and a centred pivot make anchoredPosition the element's
    // centre. With a parent other than the canvas, it counts from that parent's corner.
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.pivot = glm::vec2(0.5f);
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return object;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(1.0f / 60);
  }

  // Declared before the engine, so the store outlives it.
  std::unique_ptr<engine::PrefsStore> store_ = engine::PrefsStore::InMemory();
  engine::Engine engine_;
  engine::EventSystem* events_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
};

}  // namespace lintas::controls_test
