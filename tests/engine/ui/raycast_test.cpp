/*
 * Checks which graphic lies under a screen point and what the draw list tells the renderer. The
 * hit test is a table: each case builds a small scene under a stage object, probes it at several
 * points and is torn down before the next one. The draw list test builds one scene and looks at
 * its items directly, covering the group alpha and mask clips that drawing needs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "ui_test_support.h"

namespace {

using engine::GameObject;
using ui_test::UiTest;

// A probe that hits no graphic expects the word "nothing".
struct Probe {
  glm::vec2 screen;
  const char* expected;
};

// The build function must hang every canvas under the stage, because destroying the stage is the
// whole clean-up of a case.
struct HitCase {
  const char* what;
  std::function<void(GameObject& stage)> build;
  std::vector<Probe> probes;
};

TEST_F(UiTest, PointersHitTheTopmostGraphicInDrawingOrder) {
  const HitCase cases[] = {
      {"later siblings and children are on top",
       [this](GameObject& stage) {
         // A spans 0 to 200, its child A1 spans 50 to 150 and B spans 100 to 300, on both axes. At
         // (125, 125) all three overlap and B wins: a later sibling covers an earlier one together
         // with its children.
         GameObject& canvas = MakeCanvas("Canvas");
         canvas.SetParent(&stage);
         GameObject& a = MakeImage("A", canvas, {0, 0}, {200, 200});
         MakeImage("A1", a, {50, 50}, {100, 100});
         MakeImage("B", canvas, {100, 100}, {200, 200});
       },
       {{{20, 20}, "A"}, {{75, 75}, "A1"}, {{125, 125}, "B"}, {{250, 250}, "B"}, {{500, 500}, "nothing"}}},
      {"canvases by sort order, equal orders in hierarchy order",
       [this](GameObject& stage) {
         // Back is created after Front but has the lower sort order, so it loses at (10, 10).
         // Later shares Front's order of 1 and wins at (350, 350) by coming after it in the
         // hierarchy.
         GameObject& front = MakeCanvas("Front", 1);
         front.SetParent(&stage);
         MakeImage("FrontImage", front, {0, 0}, {1280, 720});
         GameObject& back = MakeCanvas("Back", 0);
         back.SetParent(&stage);
         MakeImage("BackImage", back, {0, 0}, {1280, 720});
         GameObject& later = MakeCanvas("Later", 1);
         later.SetParent(&stage);
         MakeImage("LaterImage", later, {300, 300}, {100, 100});
       },
       {{{10, 10}, "FrontImage"}, {{350, 350}, "LaterImage"}}},
      {"a graphic with raycastTarget off lets the pointer through",
       [this](GameObject& stage) {
         GameObject& canvas = MakeCanvas();
         canvas.SetParent(&stage);
         MakeImage("Base", canvas, {0, 0}, {400, 400});
         MakeImage("Label", canvas, {0, 0}, {400, 400}).GetComponent<engine::Image>()->raycastTarget = false;
       },
       {{{100, 100}, "Base"}}},
      {"a canvas group that does not block raycasts, and one that ignores it",
       [this](GameObject& stage) {
         GameObject& canvas = MakeCanvas();
         canvas.SetParent(&stage);
         MakeImage("Base", canvas, {0, 0}, {400, 400});
         GameObject& panel = engine::CreateUiObject("Panel", &canvas);
         ui_test::Place(panel, {0, 0}, {400, 400});
         // Faded inherits this setting from the panel and lets the pointer through to Base.
         // OwnGroup ignores the groups above it, so it is still hit.
         panel.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
         MakeImage("Faded", panel, {0, 0}, {200, 400});
         GameObject& own = MakeImage("OwnGroup", panel, {200, 0}, {200, 400});
         own.AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
       },
       {{{100, 100}, "Base"}, {{300, 100}, "OwnGroup"}}},
      {"masks clip what is below them, not their own graphic",
       [this](GameObject& stage) {
         GameObject& canvas = MakeCanvas();
         canvas.SetParent(&stage);
         MakeImage("Back", canvas, {0, 0}, {1280, 720});
         // Viewport covers 100 to 200 on both axes. Row starts at (150, 150) and is cut off at x =
         // 200, so (300, 160) falls through to Back. Icon reaches from x = 90 to 190, but both
         // masks apply to it, leaving 150 to 190: (145, 160) lies inside its rect and still hits
         // Viewport. The hit at (110, 110) shows that a mask graphic that is not drawn can be hit.
         GameObject& viewport = MakeImage("Viewport", canvas, {100, 100}, {100, 100});
         viewport.AddComponent<engine::Mask>().showMaskGraphic = false;
         GameObject& row = MakeImage("Row", viewport, {50, 50}, {200, 20});
         row.AddComponent<engine::Mask>();
         MakeImage("Icon", row, {-60, 0}, {100, 20});
       },
       {{{160, 160}, "Icon"}, {{195, 160}, "Row"}, {{300, 160}, "Back"}, {{110, 110}, "Viewport"},
        {{145, 160}, "Viewport"}, {{50, 160}, "Back"}}},
      {"inactive objects and disabled graphics are not hit",
       [this](GameObject& stage) {
         GameObject& canvas = MakeCanvas();
         canvas.SetParent(&stage);
         MakeImage("Base", canvas, {0, 0}, {400, 400});
         MakeImage("Hidden", canvas, {0, 0}, {200, 400}).SetActive(false);
         MakeImage("Disabled", canvas, {200, 0}, {200, 400}).GetComponent<engine::Image>()->SetEnabled(false);
       },
       {{{100, 100}, "Base"}, {{300, 100}, "Base"}}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& stage = engine::CreateGameObject("Stage");
    c.build(stage);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(std::to_string(p.screen.x) + ", " + std::to_string(p.screen.y));
      EXPECT_EQ(TopHitName(p.screen), p.expected);
    }
    // Left in place, these canvases would take hits in the next case.
    engine::DestroyImmediate(stage);
  }
}

TEST_F(UiTest, DrawListCarriesCanvasGroupAlphaAndMasksForTheRenderer) {
  GameObject& canvas = MakeCanvas();
  canvas.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  GameObject& viewport = MakeImage("Viewport", canvas, {0, 0}, {100, 100});
  viewport.AddComponent<engine::Mask>().showMaskGraphic = false;
  GameObject& row = MakeImage("Row", viewport, {0, 0}, {100, 20});
  row.AddComponent<engine::CanvasGroup>().alpha = 0.5f;

  const engine::UiDrawList list = engine::BuildUiDrawList(engine_.world());
  // Stops the test here on a wrong count, because the lines below index into the list.
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(&list.items[0].graphic->gameObject(), &viewport);
  // The hidden mask graphic keeps its place in the list and is marked as not visible instead of
  // being dropped.
  EXPECT_FALSE(list.items[0].visible);
  // A clip of -1 means no clip applies: a mask does not clip its own graphic.
  EXPECT_EQ(list.items[0].clip, -1);
  EXPECT_FLOAT_EQ(list.items[0].group.alpha, 0.5f);
  EXPECT_EQ(&list.items[1].graphic->gameObject(), &row);
  EXPECT_TRUE(list.items[1].visible);
  // Group alphas multiply down the hierarchy: 0.5 from the canvas times 0.5 from the row gives
  // 0.25.
  EXPECT_FLOAT_EQ(list.items[1].group.alpha, 0.25f);
  // The clip is an index into the list's clips, where entry 0 holds the viewport's rect.
  ASSERT_EQ(list.items[1].clip, 0);
  EXPECT_EQ(list.clips[0].rect, engine::RectOf(viewport));
}

}  // namespace
