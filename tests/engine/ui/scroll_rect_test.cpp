/*
 * Checks that every way of scrolling a list ends in the same content position and the same
 * normalised position. The fixture builds a viewport, its content and a row, and records the
 * vertical part of each onValueChanged report in reported_. The tests then move the content by
 * setter, wheel, drag, scrollbar or a direct write, and compare scrolledDown() with the position
 * the scroll rect reports. Setters and pointer events take effect at once, while fed input, direct
 * writes and changed sizes need a Frame() to be noticed.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/ui/mask.h"
#include "engine/ui/scrollbar.h"
#include "ui_test_support.h"

namespace {

using engine::GameObject;
using engine::RectOf;
using engine::RectTransform;

// A 200 x 100 viewport at (100, 100) showing a 500-unit-tall list anchored at its top, so the
// content's anchoredPosition.y is how far it is scrolled down: 0 at the top, 400 at the bottom.
class ScrollRectTest : public ui_test::UiTest {
 protected:
  // The base class has already built engine_ when events_ and canvas_ are made, in the order they
  // are declared. Listening starts last, once the content is in place.
  ScrollRectTest() : events_(MakeEventSystem()), canvas_(MakeCanvas()) {
    GameObject& view = MakeImage("View", canvas_, {100, 100}, {200, 100});
    view.AddComponent<engine::Mask>();
    scroll_ = &view.AddComponent<engine::ScrollRect>();
    scroll_->horizontal = false;
    GameObject& content = engine::CreateUiObject("Content", &view);
    content_ = RectOf(content);
    // Both anchors lie on the viewport's top edge and the pivot on the content's own top edge. A
    // sizeDelta of (0, 500) therefore means as wide as the viewport and 500 tall, and raising
    // anchoredPosition.y scrolls down.
    content_->anchorMin = {0.0f, 1.0f};
    content_->anchorMax = {1.0f, 1.0f};
    content_->pivot = {0.5f, 1.0f};
    content_->sizeDelta = {0.0f, 500.0f};
    scroll_->content = engine::Ref<RectTransform>(content_);
    // A row at the top of the list: pointers on it reach the scroll rect through its parents.
    GameObject& row = engine::CreateUiObject("Row", &content);
    RectTransform& rowRect = *RectOf(row);
    rowRect.anchorMin = {0.0f, 1.0f};
    rowRect.anchorMax = {1.0f, 1.0f};
    rowRect.pivot = {0.5f, 1.0f};
    rowRect.sizeDelta = {0.0f, 40.0f};
    row.AddComponent<engine::Image>();
    scroll_->onValueChanged.AddListener([this](glm::vec2 p) { reported_.push_back(p.y); });
  }
  float scrolledDown() const { return content_->anchoredPosition.y; }
  void Frame() { engine_.RunFrame(1 / 60.f); }

  engine::EventSystem& events_;
  GameObject& canvas_;
  engine::ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  std::vector<float> reported_;
};

// The content overflows the viewport by 500 - 100 = 400 units, and position p puts it (1 - p) *
// 400 down: 0.25 gives 300 and 0.9 gives 40.
TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContentBetweenItsEnds) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
  const std::pair<float, float> cases[] = {{0.0f, 400.0f}, {0.25f, 300.0f}, {0.5f, 200.0f}, {1.0f, 0.0f}, {0.9f, 40.0f}};
  for (const auto& [position, down] : cases) {
    SCOPED_TRACE(position);
    scroll_->SetVerticalNormalizedPosition(position);
    EXPECT_NEAR(scrolledDown(), down, 1e-3f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), position, 1e-5f);
  }
  // Each of the five cases differs from the position before it, the first from the starting 1, so
  // each one is reported once.
  EXPECT_EQ(reported_.size(), 5u);

  scroll_->SetVerticalNormalizedPosition(1.5f);
  EXPECT_NEAR(scrolledDown(), 0.0f, 1e-3f) << "Clamped stops at the top";
  scroll_->movementType = engine::MovementType::Unrestricted;
  scroll_->SetVerticalNormalizedPosition(1.5f);
  // Without the clamp the same formula runs past the end: (1 - 1.5) * 400 = -200.
  EXPECT_NEAR(scrolledDown(), -200.0f, 1e-3f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.5f, 1e-5f);

  scroll_->movementType = engine::MovementType::Clamped;
  content_->sizeDelta.y = 60.0f;  // shorter than the viewport
  // The frame pulls the content back from -200, because Clamped is in force again and 60 units of
  // content leave nothing to scroll. From then on the position reads 1 whatever is set.
  Frame();
  EXPECT_NEAR(scrolledDown(), 0.0f, 1e-3f) << "short content is held at the top";
  scroll_->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(scrolledDown(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, TheWheelScrollsByTheSensitivityPerNotch) {
  events_.PointerScroll(200, 180, 1.0f);  // towards the top, already there
  EXPECT_NEAR(scrolledDown(), 0.0f, 1e-3f);
  events_.PointerScroll(200, 180, -1.0f);
  EXPECT_NEAR(scrolledDown(), 20.0f, 1e-3f);
  // One notch moves 20 units, and 1 - 20 / 400 = 0.95.
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.95f, 1e-5f);

  engine::Input::FeedMousePosition({200, 150});
  // The same scroll through the input system instead of a direct event: two notches add 40 to the
  // 20 already scrolled, once a frame has run.
  engine::Input::FeedAxisMotion("Mouse ScrollWheel", -2.0f);
  Frame();
  EXPECT_NEAR(scrolledDown(), 60.0f, 1e-3f);
  Frame();
  EXPECT_NEAR(scrolledDown(), 60.0f, 1e-3f) << "wheel motion counts for one frame";

  events_.PointerScroll(700, 150, -1.0f);  // outside the viewport
  EXPECT_NEAR(scrolledDown(), 60.0f, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerFromWhereTheDragBegan) {
  events_.PointerDown(200, 190);
  events_.PointerDrag(200, 205);  // the drag begins here, beyond the threshold
  EXPECT_NEAR(scrolledDown(), 0.0f, 1e-3f);
  // Movement is measured from 205, where the drag began, and not from the press at 190, so the
  // content goes 265 - 205 = 60 down. The next drag asks for 100 - 205 = -105 and is clamped to 0.
  events_.PointerDrag(200, 265);
  EXPECT_NEAR(scrolledDown(), 60.0f, 1e-3f);
  events_.PointerDrag(200, 100);
  EXPECT_NEAR(scrolledDown(), 0.0f, 1e-3f) << "clamped at the top";
  events_.PointerUp(200, 100);
  // One report for the move to 60 and one for the return to 0; the start of the drag moved nothing
  // and reported nothing.
  EXPECT_EQ(reported_.size(), 2u);

  content_->anchoredPosition.y = 100.0f;  // moved by code
  Frame();
  Frame();
  EXPECT_EQ(reported_.size(), 3u) << "noticed once, in LateUpdate";
  // 100 of the 400 units down gives 1 - 100 / 400 = 0.75.
  EXPECT_NEAR(reported_.back(), 0.75f, 1e-5f);
}

TEST_F(ScrollRectTest, TheVerticalScrollbarAndTheContentFollowEachOther) {
  GameObject& barObject = MakeImage("Bar", canvas_, {300, 100}, {20, 100});
  engine::Scrollbar& bar = barObject.AddComponent<engine::Scrollbar>();
  bar.direction = engine::SlideDirection::BottomToTop;
  GameObject& handle = engine::CreateUiObject("Handle", &barObject);
  // With no size of its own the handle takes its extent from its anchors alone. They span the full
  // width here, and the scrollbar sets the vertical part.
  RectOf(handle)->sizeDelta = glm::vec2(0.0f);
  RectOf(handle)->anchorMin.x = 0.0f;
  RectOf(handle)->anchorMax.x = 1.0f;
  handle.AddComponent<engine::Image>();
  bar.handleRect = engine::Ref<RectTransform>(RectOf(handle));
  scroll_->verticalScrollbar = engine::Ref<engine::Scrollbar>(&bar);
  Frame();
  // The handle's share of the track is the visible share of the content, 100 / 500.
  EXPECT_FLOAT_EQ(bar.size(), 0.2f);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);

  bar.SetValue(0.0f);
  EXPECT_NEAR(scrolledDown(), 400.0f, 1e-3f);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  const engine::Rect handleRect = RectOf(handle)->WorldRect();
  // A handle of 0.2 * 100 = 20 units leaves 80 units of travel, so value 0.5 puts its lower edge
  // at 100 + 0.5 * 80 = 140 and its centre at 150.
  EXPECT_NEAR(handleRect.y, 140.0f, 1e-3f);
  EXPECT_NEAR(handleRect.height, 20.0f, 1e-3f);

  // Grabbed 5 units above its centre and dragged up to the top of the track.
  events_.PointerDown(310, 155);
  events_.PointerDrag(310, 175);
  // The 5-unit grab offset is kept: the pointer at 175 puts the centre at 170 and the lower edge
  // at 160, and (160 - 100) / 80 = 0.75.
  EXPECT_NEAR(bar.value(), 0.75f, 1e-5f);
  EXPECT_NEAR(scrolledDown(), 100.0f, 1e-3f);
  events_.PointerDrag(310, 260);
  events_.PointerUp(310, 260);
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  EXPECT_NEAR(scrolledDown(), 0.0f, 1e-3f);

  content_->sizeDelta.y = 1000.0f;
  // The size follows the content without any scrolling: 100 / 1000 = 0.1 after one frame.
  Frame();
  EXPECT_FLOAT_EQ(bar.size(), 0.1f);
}

}  // namespace
