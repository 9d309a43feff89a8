/*
 * Gives each UI test its own engine and short ways to fill it. Tests derive from UiTest, build a
 * canvas, hang images below it, and add an event system when they need pointer events. TopHitName
 * then asks the engine's world what lies under a screen point.
 */
#pragma once
// Shared set-up for the UI tests: a headless engine, the default screen, a canvas at scale 1
// (canvas units are screen pixels) and elements placed by their lower-left corner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "tests/support/ui_place.h"

namespace ui_test {

using test_support::Place;
class UiTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so engine_ already exists at the reset. The
  // destructor resets again before engine_ goes, so no screen change carries over to the next
  // test.
  UiTest() { engine::Screen::Reset(); }
  ~UiTest() override { engine::Screen::Reset(); }

  engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject& canvas = engine::CreateUiObject(name);
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return canvas;
  }
  engine::GameObject& MakeImage(const std::string& name, engine::GameObject& parent, glm::vec2 position,
                                glm::vec2 size) {
    engine::GameObject& object = engine::CreateUiObject(name, &parent);
    Place(object, position, size);
    object.AddComponent<engine::Image>();
    return object;
  }
  engine::EventSystem& MakeEventSystem() {
    return engine::CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
  }
  std::string TopHitName(glm::vec2 screen) {
    // The first hit counts as the topmost one.
    const auto hits = engine::RaycastUi(engine_.world(), screen);
    return hits.empty() ? "nothing" : hits.front().object->name;
  }

  engine::Engine engine_;
};

}  // namespace ui_test
