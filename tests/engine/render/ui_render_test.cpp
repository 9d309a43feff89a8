// The UI as drawn: colours where the rects are, text inside its rect, masks, fills, fades.

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "render_test_support.h"

namespace {

using engine::Rgba8;
using render_test::RenderTest;

// The quad covers x from 100 to 160 and y from 80 to 120, with y counted upwards. The samples take
// its centre, a pixel just inside the lower left corner, and points just beyond its left and top
// edges.
TEST_F(RenderTest, AColouredQuadReadsBackItsColourAtItsCentre) {
  Box("Quad", Canvas(), {100, 80}, {60, 40}, {1.0f, 0.0f, 0.0f, 1.0f});
  Draw();
  EXPECT_EQ(At(130, 100), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(101, 81), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(98, 100), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(At(130, 122), (Rgba8{0, 0, 0, 255}));
  // The black backdrop does not count as ink, so a single coloured pixel elsewhere would show up
  // here.
  EXPECT_EQ(CountInk(100, 80, 160, 120, true), 0);
}

TEST_F(RenderTest, LaterSiblingsAndCanvasGroupsShowAsLayeredAndFaded) {
  Box("Under", Canvas(), {50, 50}, {100, 100}, {0.0f, 0.0f, 1.0f, 1.0f});
  // This is added after "Under", so it draws on top where the two overlap, from 100 to 150 on both
  // axes.
  engine::Image& over = Box("Over", Canvas(), {100, 100}, {100, 100}, {0.0f, 1.0f, 0.0f, 1.0f});
  over.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  Draw();
  EXPECT_EQ(At(75, 75), (Rgba8{0, 0, 255, 255}));
  const Rgba8 both = At(125, 125);  // half green over blue
  // Half of 255 is 127.5, which may round either way, hence the tolerance.
  EXPECT_NEAR(both.g, 128, 2);
  EXPECT_NEAR(both.b, 127, 2);
  const Rgba8 alone = At(175, 175);  // half green over the black backdrop
  EXPECT_NEAR(alone.g, 128, 2);
  EXPECT_EQ(alone.b, 0);
}

TEST_F(RenderTest, TextDrawsInkInsideItsRectAndNothingOutside) {
  struct Case {
    const char* text;
    engine::TextAnchor alignment;
  };
  const Case cases[] = {{"Halo Padang", engine::TextAnchor::MiddleCenter},
                        {"Rp 195.000 — naik!", engine::TextAnchor::UpperLeft},
                        {"two lines of wrapped words", engine::TextAnchor::LowerRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Destroying the roots takes the canvas with them, so the cached pointer has to be cleared or
    // Canvas() would hand out a dead object. Clearing it also makes the next call build a new
    // canvas and backdrop.
    canvas_ = nullptr;
    // The list of roots is copied first, so destroying an object cannot disturb the loop.
    for (engine::GameObject* root : std::vector<engine::GameObject*>(engine_.world().roots())) {
      engine_.world().DestroyImmediate(*root);
    }
    engine::GameObject& label = engine::CreateUiObject("Label", &Canvas());
    render_test::Place(label, {60, 80}, {200, 80});
    auto& text = label.AddComponent<engine::Text>();
    text.text = c.text;
    text.fontSize = 24;
    text.alignment = c.alignment;
    text.color = {1, 1, 1, 1};
    Draw();
    // How much ink a text leaves depends on its glyph shapes, so only a lower bound is checked
    // inside the rect. Outside it the count must be exactly zero.
    EXPECT_GT(CountInk(60, 80, 260, 160), 150);
    EXPECT_EQ(CountInk(60, 80, 260, 160, true), 0);
  }
}

TEST_F(RenderTest, AMaskedScrollViewDrawsNothingOutsideItsViewport) {
  for (bool showMaskGraphic : {true, false}) {
    SCOPED_TRACE(showMaskGraphic);
    canvas_ = nullptr;
    for (engine::GameObject* root : std::vector<engine::GameObject*>(engine_.world().roots())) {
      engine_.world().DestroyImmediate(*root);
    }
    // The mask's own grey is 0.2 * 255 = 51, above the ink threshold of 40, so it would be counted
    // if it showed outside the viewport.
    engine::Image& viewport = Box("Viewport", Canvas(), {100, 60}, {120, 80}, {0.2f, 0.2f, 0.2f, 1.0f});
    viewport.gameObject().AddComponent<engine::Mask>().showMaskGraphic = showMaskGraphic;
    // Content far larger than the viewport, scrolled so that it overhangs every side.
    engine::GameObject& content = engine::CreateUiObject("Content", &viewport.gameObject());
    // The position is relative to the viewport's lower left corner at (100, 60). On screen the
    // content runs from 0 to 400 across and from -140 to 460 up, past all four sides of the
    // viewport.
    render_test::Place(content, {-100, -200}, {400, 600});
    Box("Row", content, {0, 0}, {400, 600}, {1.0f, 0.0f, 0.0f, 1.0f});
    Draw();
    EXPECT_EQ(At(160, 100), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(100, 60), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(CountInk(100, 60, 220, 140, true), 0);
    // The red row has to fill the whole viewport whether or not the mask's graphic is shown: 9600
    // pixels.
    EXPECT_EQ(CountInk(100, 60, 220, 140), 120 * 80);
  }
}

TEST_F(RenderTest, NestedMasksClipToWhereBothOverlap) {
  engine::Image& outer = Box("Outer", Canvas(), {50, 50}, {100, 100}, {0, 0, 0, 1});
  outer.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
  // Placed relative to the outer box, this one starts at (100, 100) on screen and ends at 200,
  // while the outer box ends at 150. Only the square from 100 to 150 lies in both.
  engine::Image& inner = Box("Inner", outer.gameObject(), {50, 50}, {100, 100}, {0, 0, 0, 1});
  inner.gameObject().AddComponent<engine::Mask>().showMaskGraphic = false;
  // The paint covers both boxes completely, so the ink that remains shows the clip area and
  // nothing else.
  Box("Paint", inner.gameObject(), {-200, -200}, {600, 600}, {1, 1, 1, 1});
  Draw();
  EXPECT_EQ(CountInk(100, 100, 150, 150), 50 * 50);
  EXPECT_EQ(CountInk(100, 100, 150, 150, true), 0);
}

TEST_F(RenderTest, FilledImagesShowOnlyTheirFilledPart) {
  struct Case {
    engine::FillMethod method;
    int origin;
    int x0, y0, x1, y1;  // the part that must be filled at 0.5, in the 100 x 100 rect at (100, 50)
  };
  // Origin 0 fills from the left or the bottom, origin 1 from the right or the top.
  const Case cases[] = {{engine::FillMethod::Horizontal, 0, 100, 50, 150, 150},
                        {engine::FillMethod::Horizontal, 1, 150, 50, 200, 150},
                        {engine::FillMethod::Vertical, 0, 100, 50, 200, 100},
                        {engine::FillMethod::Vertical, 1, 100, 100, 200, 150}};
  for (const Case& c : cases) {
    // Method and origin are combined into one number so that a failure names its case.
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    canvas_ = nullptr;
    for (engine::GameObject* root : std::vector<engine::GameObject*>(engine_.world().roots())) {
      engine_.world().DestroyImmediate(*root);
    }
    engine::Image& bar = Box("Bar", Canvas(), {100, 50}, {100, 100}, {1, 1, 1, 1});
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.SetFillAmount(0.5f);
    Draw();
    // At 0.5 the fill's edge falls on a pixel boundary, so the count can be exact: 50 x 100
    // pixels.
    EXPECT_EQ(CountInk(c.x0, c.y0, c.x1, c.y1), 50 * 100);
    EXPECT_EQ(CountInk(c.x0, c.y0, c.x1, c.y1, true), 0);
  }
}

TEST_F(RenderTest, ARadialFillCoversItsShareOfTheRect) {
  for (float amount : {0.25f, 0.5f, 1.0f}) {
    SCOPED_TRACE(amount);
    canvas_ = nullptr;
    for (engine::GameObject* root : std::vector<engine::GameObject*>(engine_.world().roots())) {
      engine_.world().DestroyImmediate(*root);
    }
    engine::Image& dial = Box("Dial", Canvas(), {100, 50}, {100, 100}, {1, 1, 1, 1});
    dial.type = engine::ImageType::Filled;
    dial.fillMethod = engine::FillMethod::Radial360;
    dial.SetFillAmount(amount);
    Draw();
    // Only the covered share is checked, not which part of the turn is filled. A quarter should
    // give about 2500 pixels, and the tolerance of 150 leaves room for pixels along the fill's
    // edges.
    EXPECT_NEAR(CountInk(100, 50, 200, 150), amount * 100 * 100, 150);
    EXPECT_EQ(CountInk(100, 50, 200, 150, true), 0);
  }
}

TEST_F(RenderTest, ASpriteShowsItsTexturesPixels) {
  // Two texels stretched over 200 pixels give each one half of the picture. The samples at 10 and
  // 190 stay well away from the middle, where the two colours could blend.
  auto texture = std::make_shared<engine::Texture2D>(2, 1);
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 0, 1, 1});
  // The colour is white so that tinting leaves the texture's own colours unchanged.
  engine::Image& image = Box("Picture", Canvas(), {0, 0}, {200, 100}, {1, 1, 1, 1});
  image.sprite = engine::Sprite::Create(texture);
  Draw();
  EXPECT_EQ(At(10, 50), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(190, 50), (Rgba8{0, 0, 255, 255}));
  // Written pixels show once applied: the revision tells the renderer to upload again.
  texture->SetPixel(0, 0, {0, 1, 0, 1});
  texture->Apply();
  Draw();
  EXPECT_EQ(At(10, 50), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
