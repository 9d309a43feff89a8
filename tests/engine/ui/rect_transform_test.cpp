/*
 * Checks how anchors, pivot, position and size turn into a rect on the screen, first for single
 * elements, then for nested and rotated ones, and last under canvas scaling. The tests write the
 * layout fields and read the rect back straight away, without running a frame in between. Expected
 * values are worked out by hand from the screen size and given in screen pixels with the origin in
 * the lower-left corner.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "ui_test_support.h"

namespace {

using engine::Rect;
using engine::RectOf;
using engine::RectTransform;
using ui_test::UiTest;

// Layout runs on floats, so edges are compared within a thousandth of a pixel and not exactly.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct LayoutCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels on the 1280 x 720 headless screen at scale 1
};

TEST_F(UiTest, AnchorsPivotPositionAndSizePlaceTheRectOnTheScreen) {
  // The anchors pick a part of the parent, sizeDelta is added to the size of that part, and the
  // pivot says which point of the rect sits at the anchored position. Upper-right corner: the
  // pivot lands at (1280 - 10, 720 - 20) = (1270, 700), and taking off the size of 100 x 50 gives
  // (1170, 650). Partial anchors: 0.25 to 0.75 of 1280 spans 320 to 960, so the width is 640 + 0,
  // while the height is 0 + 40 around y = 360.
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}},
      {"pivot moves the rect, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {540, 360, 100, 50}},
      {"stretched, inset by sizeDelta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {0, 680, 1280, 30}},
      {"partial anchors", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 40}, {320, 340, 640, 40}},
  };
  engine::GameObject& canvas = MakeCanvas();
  // One element serves all the cases; each case sets all five layout fields, so nothing carries
  // over from the one before.
  RectTransform& rect = *RectOf(engine::CreateUiObject("Element", &canvas));
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    ExpectRectNear(rect.WorldRect(), c.expected);
    EXPECT_NEAR(rect.ScreenCentre().x, c.expected.center().x, 1e-3f);
    EXPECT_NEAR(rect.ScreenCentre().y, c.expected.center().y, 1e-3f);
  }
}

TEST_F(UiTest, OffsetsMoveOneEdgePairAndKeepTheOther) {
  engine::GameObject& canvas = MakeCanvas();
  RectTransform& rect = *RectOf(engine::CreateUiObject("Panel", &canvas));
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  // The same offsets must give the same rect whatever the pivot, though the anchored position
  // behind them differs.
  for (const glm::vec2 pivot : {glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1.0f, 0.25f)}) {
    SCOPED_TRACE(pivot.x);
    rect.pivot = pivot;
    // Clears what the previous pivot left behind, so that both setters start from a rect that
    // fills the canvas.
    rect.anchoredPosition = glm::vec2(0.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    rect.SetOffsetMin({10.0f, 20.0f});
    rect.SetOffsetMax({-30.0f, -40.0f});
    ExpectRectNear(rect.WorldRect(), {10, 20, 1240, 660});
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-30.0f, -40.0f));
    // The size delta is offsetMax minus offsetMin: (-30 - 10, -40 - 20) = (-40, -60), which leaves
    // 1240 x 660 of the screen.
    EXPECT_EQ(rect.sizeDelta, glm::vec2(-40.0f, -60.0f));
  }
}

TEST_F(UiTest, NestedRectsLayOutInsideTheirParentsAndFollowTheirRotation) {
  engine::GameObject& canvas = MakeCanvas();
  engine::GameObject& panel = engine::CreateUiObject("Panel", &canvas);
  ui_test::Place(panel, {100, 100}, {400, 300});
  engine::GameObject& inner = engine::CreateUiObject("Inner", &panel);
  RectTransform& innerRect = *RectOf(inner);
  innerRect.anchorMin = glm::vec2(0.0f);
  innerRect.anchorMax = glm::vec2(1.0f);
  innerRect.SetOffsetMin({10, 10});
  innerRect.SetOffsetMax({-10, -10});
  // A plain object in between does not count as a parent rect.
  engine::GameObject& group = engine::CreateGameObject("Group", &inner);
  engine::GameObject& badge = engine::CreateUiObject("Badge", &group);
  RectTransform& badgeRect = *RectOf(badge);
  // Hangs the badge from the middle of the inner rect's top edge. That edge is at y = 390 with its
  // middle at x = 300, so the 20 x 20 badge starts at (290, 370).
  badgeRect.anchorMin = badgeRect.anchorMax = badgeRect.pivot = glm::vec2(0.5f, 1.0f);
  badgeRect.sizeDelta = {20, 20};

  ExpectRectNear(innerRect.WorldRect(), {110, 110, 380, 280});
  ExpectRectNear(badgeRect.WorldRect(), {290, 370, 20, 20});
  EXPECT_EQ(badgeRect.parentRect(), &innerRect);

  // A quarter turn of the panel about its pivot (its lower-left corner) turns +x into +y.
  panel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // The turn takes an offset (x, y) from the corner (100, 100) to (-y, x). The inner rect's
  // offsets of 10 to 390 and 10 to 290 become -290 to -10 and 10 to 390, so width and height trade
  // places.
  ExpectRectNear(innerRect.WorldRect(), {100 - 290, 110, 280, 380});
  // The badge's centre was (200, 280) away from that corner and is now (-280, 200) away.
  const glm::vec2 centre = badgeRect.ScreenCentre();
  EXPECT_NEAR(centre.x, 100 - 280, 1e-3f);
  EXPECT_NEAR(centre.y, 100 + 200, 1e-3f);
  EXPECT_TRUE(badgeRect.ContainsScreenPoint({100 - 275, 305}));
  EXPECT_FALSE(badgeRect.ContainsScreenPoint({300, 380}));  // where it was before the turn

  // A zero scale flattens the panel to a line, so a screen point has no single local point to map
  // back to. The conversion returns an empty value and the hit test says no.
  panel.transform().localScale = glm::vec3(0.0f, 1.0f, 1.0f);
  EXPECT_FALSE(badgeRect.ScreenToLocal({0, 0}).has_value());
  EXPECT_FALSE(badgeRect.ContainsScreenPoint(centre));
}

struct ScalingCase {
  int screenWidth, screenHeight;
  engine::CanvasScaleMode mode;
  float match;
  float expectedScale;
};

TEST_F(UiTest, CanvasScalesItsLayoutToTheScreen) {
  using Mode = engine::CanvasScaleMode;
  // With a reference of 800 x 600, a 1280 x 720 screen has the ratios 1.6 for width and 1.2 for
  // height. A match of 0 takes the first and 1 the second; 0.5 takes their geometric mean, about
  // 1.386, not the average of 1.4. The constant pixel mode ignores both and uses the scale factor
  // of 2 set below.
  const ScalingCase cases[] = {
      {800, 600, Mode::ScaleWithScreenSize, 0.0f, 1.0f},
      {1600, 1200, Mode::ScaleWithScreenSize, 0.3f, 2.0f},
      {1280, 720, Mode::ScaleWithScreenSize, 0.0f, 1.6f},
      {1280, 720, Mode::ScaleWithScreenSize, 1.0f, 1.2f},
      {1280, 720, Mode::ScaleWithScreenSize, 0.5f, std::sqrt(1.6f * 1.2f)},
      {720, 1280, Mode::ScaleWithScreenSize, 0.0f, 0.9f},
      {720, 1280, Mode::ScaleWithScreenSize, 1.0f, 1280.0f / 600.0f},
      {1280, 720, Mode::ConstantPixelSize, 0.5f, 2.0f},
  };
  engine::GameObject& canvasObject = MakeCanvas();
  engine::Canvas& canvas = *canvasObject.GetComponent<engine::Canvas>();
  canvas.referenceResolution = {800, 600};
  canvas.scaleFactor = 2.0f;
  // Kept 10 units from the upper-right corner whatever the screen.
  RectTransform& corner = *RectOf(engine::CreateUiObject("Corner", &canvasObject));
  corner.anchorMin = corner.anchorMax = corner.pivot = glm::vec2(1.0f);
  corner.anchoredPosition = {-10, -10};
  corner.sizeDelta = {100, 50};
  for (const ScalingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + " x " + std::to_string(c.screenHeight) + " match " +
                 std::to_string(c.match));
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    canvas.scaleMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    const float s = c.expectedScale;
    EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-4f);
    // The canvas rect is in canvas units and centred on its own origin: at scale 1.6 the screen
    // measures 800 x 450 units, starting at (-400, -225).
    ExpectRectNear(RectOf(canvasObject)->rect(), {-c.screenWidth / (2 * s), -c.screenHeight / (2 * s),
                                                  c.screenWidth / s, c.screenHeight / s});
    // The far edges lie 10 + 100 and 10 + 50 units from the corner. At scale 1.6 that is 176 and
    // 96 pixels, so the rect starts at (1104, 624) and measures 160 x 80.
    ExpectRectNear(corner.WorldRect(), {c.screenWidth - 110 * s, c.screenHeight - 60 * s, 100 * s, 50 * s});
  }
}

}  // namespace
