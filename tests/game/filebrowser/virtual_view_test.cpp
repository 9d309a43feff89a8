// The virtual list: pool size, slot layout, content height, scrolling to both ends with a
// fixed pool, re-sizing the pool, and the row's dressing.

#include "game/filebrowser/virtual_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/image/texture2d.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_object.h"
#include "game/filebrowser/file_browser_button.h"

namespace lintas {
namespace {

using engine::GameObject;
using engine::RectTransform;

RectTransform& TopAnchored(GameObject& object, float height) {
  RectTransform& rect = *engine::RectOf(object);
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.anchoredPosition = {0.0f, 0.0f};
  rect.sizeDelta = {0.0f, height};
  return rect;
}

// Build makes the scene and fills the borrowed pointers, so it has to run before Create and the
// pool helpers, which dereference them. The bind counter is not reset between Create calls; tests
// that call Create twice compare against a saved count.
class VirtualViewTest : public ::testing::Test {
 protected:
  VirtualViewTest() { engine::Screen::Reset(); }

  // A scroll view `viewHeight` tall with `fixedRows` rows placed above the entries.
  void Build(float viewHeight = 400.0f, float h = 40.0f, float s = 4.0f, int fixedRows = 0) {
    GameObject& canvas = engine::CreateUiObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& list = engine::CreateUiObject("List", &canvas);
    engine::RectOf(list)->sizeDelta = {300.0f, viewHeight};
    scroll_ = &list.AddComponent<engine::ScrollRect>();
    scroll_->horizontal = false;
    GameObject& content = engine::CreateUiObject("Content", &list);
    content_ = &TopAnchored(content, s);
    scroll_->content = *content_;
    for (int i = 0; i < fixedRows; ++i) TopAnchored(engine::CreateUiObject("Fixed" + std::to_string(i), &content), h);
    GameObject& row = engine::CreateUiObject("Template", &content);
    TopAnchored(row, h);
    row.AddComponent<engine::Image>();
    // An inactive template takes no slot: with two fixed rows the start index is expected to be 2,
    // not 3.
    row.SetActive(false);
    view_ = &engine::CreateGameObject("View").AddComponent<VirtualView>();
    view_->_tTemplate = *engine::RectOf(row);
    view_->_fHeight = h;
    view_->_fSpacing = s;
    view_->_tScrollRect = *scroll_;
    engine_.RunFrame(1.0f / 60);
  }

  void Create(int entries) {
    view_->CreateView(entries, [this](GameObject&, int index) {
      ++binds_;
      lastBound_ = index;
    });
  }

  std::vector<int> PoolIndices() const {
    std::vector<int> indices;
    for (const auto& item : view_->_tView) indices.push_back(VirtualView::IndexOf(item->gameObject()));
    return indices;
  }
  // Counts active children that carry an entry index. Right after a shrink the surplus rows are
  // still children of the content, so they must already be inactive or without an index to stay
  // out of the count.
  int LiveRows() const {
    int live = 0;
    for (const GameObject* child : content_->gameObject().children()) live += child->activeSelf() && VirtualView::IndexOf(*child) >= 0;
    return live;
  }
  // Each pool item sits in the slot of its index, and the indices run on by one.
  void ExpectLaidOut() const {
    const std::vector<int> indices = PoolIndices();
    for (std::size_t k = 0; k < indices.size(); ++k) {
      if (k > 0) {
        EXPECT_EQ(indices[k], indices[k - 1] + 1);
      }
      // Fixed rows take the first slots, so entry 0 below two of them is in slot 2, at -(4 + 44 *
      // 2) = -92 with the default sizes.
      const float slot = static_cast<float>(indices[k] + view_->_iStartSiblingIndex);
      EXPECT_FLOAT_EQ(view_->_tView[k]->anchoredPosition.y, -(view_->_fSpacing + (view_->_fSpacing + view_->_fHeight) * slot));
    }
  }

  engine::Engine engine_;
  engine::ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  VirtualView* view_ = nullptr;
  int binds_ = 0;
  int lastBound_ = -1;
};

TEST_F(VirtualViewTest, PoolSlotsAndContentHeight) {
  Build(400.0f, 40.0f, 4.0f);
  // The pool covers the viewport plus two row heights: floor((400 + 2 * 40) / 44) + 1 = 11.
  EXPECT_EQ(view_->PoolSize(), 11);
  Create(20);
  EXPECT_EQ(view_->_tView.size(), 11u);
  EXPECT_EQ(binds_, 11);
  EXPECT_FLOAT_EQ(view_->_tView[0]->anchoredPosition.y, -4.0f);
  EXPECT_FLOAT_EQ(view_->_tView[1]->anchoredPosition.y, -48.0f);
  EXPECT_FLOAT_EQ(view_->_tView[2]->anchoredPosition.y, -92.0f);
  // One spacing at the top, then height plus spacing for each entry: 4 + 44 * 20 = 884.
  EXPECT_FLOAT_EQ(content_->rect().height, 884.0f);
  EXPECT_EQ(view_->_tView[3]->gameObject().name, "3");
}

TEST_F(VirtualViewTest, EmptyAndShortLists) {
  Build(400.0f, 40.0f, 4.0f, 2);
  Create(0);
  EXPECT_TRUE(view_->_tView.empty());
  EXPECT_EQ(view_->_iStartSiblingIndex, 2);
  // With no entries the content still has room for the two fixed rows, 92 in all.
  EXPECT_FLOAT_EQ(content_->rect().height, 4.0f + 44.0f * 2);
  scroll_->SetVerticalNormalizedPosition(0.0f);
  EXPECT_EQ(binds_, 0);

  Create(5);
  // Five entries are fewer than the pool size of 11, so each has its own row and scrolling has
  // nothing to re-bind, which the unchanged count below confirms.
  EXPECT_EQ(PoolIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(view_->_tView[0]->anchoredPosition.y, -(4.0f + 44.0f * 2));
  const int bound = binds_;
  for (float to : {0.0f, 0.5f, 1.0f}) scroll_->SetVerticalNormalizedPosition(to);
  view_->UpdateView({});
  EXPECT_EQ(binds_, bound);
}

TEST_F(VirtualViewTest, ScrollingToBothEndsKeepsThePool) {
  Build();
  for (int entries : {1000, 100000}) {
    Create(entries);
    const int pool = view_->PoolSize();
    std::set<int> seen;
    // One viewport at a time down to the bottom, checking the pool on the way.
    for (float y = 0.0f; y <= content_->rect().height; y += 400.0f) {
      // Moves the content directly and calls UpdateView by hand, so the pool has to follow the
      // content's offset. For 1000 entries the height is 44004 and the last step is y = 44000,
      // past the lowest normal offset of 43604, so the walk also covers an overshoot at the
      // bottom.
      content_->anchoredPosition.y = y;
      view_->UpdateView({});
      EXPECT_LE(LiveRows(), pool);
      ASSERT_EQ(static_cast<int>(view_->_tView.size()), pool);
      ExpectLaidOut();
      // The longer list takes about 11000 steps; leaving at the first failure keeps the report
      // readable.
      if (::testing::Test::HasFailure()) return;
    }
    // Normalized position 0 is the bottom and 1 is the top.
    scroll_->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(PoolIndices().back(), entries - 1) << entries;
    EXPECT_EQ(lastBound_, entries - 1);
    // Asking for the bottom again must not push the pool past the last entry.
    scroll_->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(PoolIndices().back(), entries - 1);
    // A fast scroll back to the top re-binds many rows in one call.
    scroll_->SetVerticalNormalizedPosition(1.0f);
    EXPECT_EQ(PoolIndices().front(), 0) << entries;
    // Moving up, rows are bound towards lower indices, so entry 0 comes last.
    EXPECT_EQ(lastBound_, 0);
    ExpectLaidOut();
  }
}

TEST_F(VirtualViewTest, UpdateLookShrinksAndGrowsWithoutRepeats) {
  Build();
  Create(100);
  // An offset of 30 rows at 44 each, so the pool is well away from both ends when it is re-sized.
  content_->anchoredPosition.y = 44.0f * 30;
  view_->UpdateView({});
  const int firstBefore = PoolIndices().front();

  view_->_fHeight = 80.0f;  // P = floor(560 / 84) + 1 = 7
  view_->UpdateLook();
  EXPECT_EQ(view_->_tView.size(), 7u);
  // The re-size itself keeps the first index and drops rows from the far end; the offset is only
  // matched to the new row height later.
  EXPECT_EQ(PoolIndices().front(), firstBefore);
  EXPECT_EQ(LiveRows(), 7);
  ExpectLaidOut();
  EXPECT_FLOAT_EQ(content_->rect().height, 4.0f + 84.0f * 100);
  EXPECT_FLOAT_EQ(view_->_tTemplate->rect().height, 80.0f);
  // The surplus goes at the end of the frame; the scroll view then reports the new content
  // height and the pool follows the viewport into the taller rows.
  engine_.RunFrame(1.0f / 60);
  // The inactive template plus the seven pool rows.
  EXPECT_EQ(static_cast<int>(content_->gameObject().children().size()), 1 + 7);
  ExpectLaidOut();
  // Read again because the offset now falls on another row: 1320 / 84 is about 15, where 1320 / 44
  // was 30.
  const int firstShown = PoolIndices().front();

  view_->_fHeight = 20.0f;  // P = floor(440 / 24) + 1 = 19
  view_->UpdateLook();
  EXPECT_EQ(view_->_tView.size(), 19u);
  const std::vector<int> indices = PoolIndices();
  // A set drops duplicates, so equal sizes mean no entry is shown twice after new rows are added.
  EXPECT_EQ(std::set<int>(indices.begin(), indices.end()).size(), indices.size());
  EXPECT_EQ(indices.front(), firstShown);
  ExpectLaidOut();
  for (const auto& item : view_->_tView) EXPECT_FLOAT_EQ(item->rect().height, 20.0f);
}

TEST_F(VirtualViewTest, GrowingNeverBindsPastTheEnd) {
  Build();
  Create(8);
  // The viewport alone would ask for floor(420 / 14) + 1 = 31 rows, so growth has to stop at the
  // eight entries.
  view_->_fHeight = 10.0f;
  view_->UpdateLook();
  EXPECT_EQ(PoolIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  Create(0);
  view_->UpdateLook();
  EXPECT_TRUE(view_->_tView.empty());
}

TEST_F(VirtualViewTest, ClearViewScrollsUpAndCountsFixedRows) {
  Build(400.0f, 40.0f, 4.0f, 1);
  Create(50);
  scroll_->SetVerticalNormalizedPosition(0.0f);
  // Hidden before ClearView so that the recount of fixed rows gives 0 instead of the 1 found by
  // Create.
  content_->gameObject().Find("Fixed0")->SetActive(false);
  view_->ClearView();
  EXPECT_TRUE(view_->_tView.empty());
  EXPECT_EQ(view_->_iStartSiblingIndex, 0);
  EXPECT_FLOAT_EQ(content_->anchoredPosition.y, 0.0f);
  EXPECT_EQ(LiveRows(), 0);
  // Clearing drops the rows but keeps the entry count.
  EXPECT_EQ(view_->_iTotalLength, 50);
}

TEST(FileBrowserButtonTest, InitDropsThumbnailsButNeverStockIcons) {
  engine::Engine engine;
  GameObject& row = engine::CreateUiObject("Row");
  auto& icon = row.AddComponent<engine::Image>();
  auto& button = row.AddComponent<engine::Button>();
  auto& entry = row.AddComponent<FileBrowser_Button>();
  // All the sprites share one texture, so the checks tell them apart by sprite object and not by
  // image.
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  entry._tDrive = engine::Sprite::Create(texture);
  entry._tFolder = engine::Sprite::Create(texture);
  entry._tFile = engine::Sprite::Create(texture);
  entry._tSubImage = icon;
  entry._tButton = button;
  int initialised = 0;
  // Adds one only when the event passes this very row, so the final 3 also checks the argument.
  entry._tOnInit.AddListener([&](FileBrowser_Button& r) { initialised += &r == &entry; });

  entry.Init(ButtonType::Folder, "/a/b", "b");
  EXPECT_EQ(icon.sprite, entry._tFolder);
  std::weak_ptr<engine::Sprite> thumbnail;
  {
    auto made = engine::Sprite::Create(texture);
    thumbnail = made;
    // Moving the pointer leaves the icon as sole owner of the thumbnail. The weak pointer can then
    // expire only if Init lets go of it, while the stock icons live on through the row's own
    // fields.
    icon.sprite = std::move(made);
  }
  entry.Init(ButtonType::File, "/a/c.png", "c.png");
  EXPECT_TRUE(thumbnail.expired());
  EXPECT_EQ(icon.sprite, entry._tFile);
  entry.Init(ButtonType::Drive, "/", "/");
  EXPECT_EQ(icon.sprite, entry._tDrive);
  EXPECT_NE(entry._tFolder, nullptr);
  EXPECT_EQ(entry._eType, ButtonType::Drive);
  EXPECT_EQ(entry._sPath, "/");
  EXPECT_EQ(initialised, 3);
  // Three Init calls leave a single click listener; stacking them would run the click handler
  // several times per press.
  EXPECT_EQ(button.onClick.listenerCount(), 1);

  icon.sprite.reset();
  entry.Init(ButtonType::File, "/x", "x");  // no sprite at all: nothing to drop
  EXPECT_EQ(icon.sprite, entry._tFile);
}

}  // namespace
}  // namespace lintas
