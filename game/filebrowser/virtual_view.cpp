/*
 * Shows a long list through a small pool of rows bound to consecutive entries. CreateView empties
 * the pool, fills it through AddItem and sizes the content; after that the listener added in Start
 * calls UpdateView, which carries rows from one end of _tView to the other and binds them again.
 * The list keeps a row's index in the object's name, written by Bind and read by IndexOf, so other
 * code must not rename rows. _tView has to stay sorted from top to bottom, because UpdateView
 * looks at its two ends to decide what moves.
 */
#include "game/filebrowser/virtual_view.h"

#include <charconv>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lintas {
namespace {

using engine::RectTransform;

// With equal vertical anchors the height is sizeDelta.y itself; stretched anchors make it depend
// on the parent too, so the rect works it out.
void SetHeight(RectTransform& rect, float height) {
  if (rect.anchorMin.y == rect.anchorMax.y) rect.sizeDelta.y = height;
  else rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

}  // namespace

int VirtualView::IndexOf(const engine::GameObject& row) {
  const std::string& name = row.name;
  int index = -1;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  // The whole name has to be a number: "12" gives 12, while "12a", "-4", an empty name or one too
  // large for an int gives -1.
  if (error != std::errc() || end != name.data() + name.size() || index < 0) return -1;
  return index;
}

int VirtualView::PoolSize() const {
  const float step = _fHeight + _fSpacing;
  // Written as a negation so that NaN is turned away as well as 0 and negative steps, before the
  // division below.
  if (!(step > 0.0f)) {
    engine::LogError("VirtualView on '" + gameObject().name + "': row height plus spacing must be above 0");
    return 0;
  }
  float viewHeight = 0.0f;
  if (engine::ScrollRect* scroll = _tScrollRect.get()) {
    if (auto* rect = scroll->gameObject().GetComponent<RectTransform>()) viewHeight = rect->rect().height;
  }
  // With the default h 40 and s 4, a view 400 high gives 480 / 44 = 10.9, cut to 10, plus 1 = 11
  // rows. Without a scroll view the height is 0 and the result is 2.
  return static_cast<int>(std::trunc((viewHeight + 2.0f * _fHeight) / step)) + 1;
}

RectTransform* VirtualView::Content() const {
  if (engine::ScrollRect* scroll = _tScrollRect.get()) {
    if (RectTransform* content = scroll->content.get()) return content;
  }
  if (RectTransform* row = _tTemplate.get()) return row->parentRect();
  return nullptr;
}

void VirtualView::SetContentHeight() {
  if (RectTransform* content = Content()) {
    // Fixed rows take up slots too. With the defaults, 100 entries and no fixed rows: 4 + 44 * 100
    // = 4404, the single 4 being the gap below the last row.
    SetHeight(*content, _fSpacing + (_fSpacing + _fHeight) * static_cast<float>(_iTotalLength + _iStartSiblingIndex));
  }
}

void VirtualView::Bind(RectTransform& row, int index) {
  if (_tCallback) _tCallback(row.gameObject(), index);
  // Named after the callback, so a name set by the callback does not last; while it runs, a reused
  // row still carries its former index.
  row.gameObject().name = std::to_string(index);
}

// Needs a live _tTemplate, which both callers test first. The clone goes under the template's
// parent, so that has to be the object Content() returns.
void VirtualView::AddItem(int index) {
  RectTransform* templateRow = _tTemplate.get();
  engine::GameObject* content = templateRow ? templateRow->gameObject().parent() : nullptr;
  engine::GameObject& clone = engine::World::Current()->Instantiate(templateRow->gameObject(), content);
  clone.SetActive(true);
  RectTransform& row = *clone.GetComponent<RectTransform>();
  Bind(row, index);
  row.anchoredPosition.y = SlotPosition(index + _iStartSiblingIndex);
  _tView.push_back(row);
}

void VirtualView::ClearView() {
  for (const auto& item : _tView) {
    // Destroyed immediately because the count below takes every active child for a fixed row, and
    // rows still waiting to be destroyed would be included.
    if (RectTransform* row = item.get()) engine::World::Current()->DestroyImmediate(row->gameObject());
  }
  _tView.clear();
  _iStartSiblingIndex = 0;
  if (RectTransform* content = Content()) {
    for (const engine::GameObject* child : content->gameObject().children()) _iStartSiblingIndex += child->activeSelf();
  }
  // Moving the content also brings its vertical scrollbar to 1.
  if (engine::ScrollRect* scroll = _tScrollRect.get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void VirtualView::CreateView(int iTotalListLength, ItemIDCallback tCallback) {
  _iTotalLength = iTotalListLength < 0 ? 0 : iTotalListLength;
  _tCallback = std::move(tCallback);
  // Must run before AddItem, which places rows using the fixed-row count taken here.
  ClearView();
  if (!_tTemplate) {
    engine::LogError("VirtualView on '" + gameObject().name + "' has no row template; give it _tTemplate");
    return;
  }
  const int pool = PoolSize();
  for (int i = 0; i < pool && i < _iTotalLength; ++i) AddItem(i);
  SetContentHeight();
}

void VirtualView::UpdateView(glm::vec2) {
  if (_tView.empty()) return;
  for (const auto& item : _tView) {
    if (!item) return;  // a row destroyed behind the list's back: rebuild with CreateView
  }
  engine::ScrollRect* scroll = _tScrollRect.get();
  RectTransform* content = Content();
  if (!scroll || !content) return;
  RectTransform* viewport = scroll->viewport.get();
  if (!viewport) viewport = scroll->gameObject().GetComponent<RectTransform>();
  const float viewHeight = viewport->rect().height;
  // A row's y plus c is its offset from the top of the view, negative below that edge; c grows as
  // the player scrolls down.
  const float c = content->anchoredPosition.y;
  const float h = _fHeight;
  const float s = _fSpacing;

  // Scrolling up: the bottom row goes above the top one.
  while (true) {
    RectTransform& first = *_tView.front();
    RectTransform& last = *_tView.back();
    const int firstIndex = IndexOf(first.gameObject());
    // In a view 400 high with h 40, the last row moves once its offset is below -440, more than
    // one row under the bottom edge. The loop lets one long jump move many rows, and entry 0 ends
    // it.
    if (!(last.anchoredPosition.y + c < -(viewHeight + h)) || firstIndex - 1 < 0) break;
    Bind(last, firstIndex - 1);
    last.anchoredPosition.y = first.anchoredPosition.y + h + s;
    last.gameObject().SetSiblingIndex(_iStartSiblingIndex);
    // Copied out first, since pop_back destroys the element; the loop below does the same before
    // its erase.
    engine::Ref<RectTransform> moved = _tView.back();
    _tView.pop_back();
    _tView.insert(_tView.begin(), moved);
  }
  // Scrolling down: the top row goes below the bottom one.
  while (true) {
    RectTransform& first = *_tView.front();
    RectTransform& last = *_tView.back();
    const int lastIndex = IndexOf(last.gameObject());
    // An offset above h means the whole row has passed the top edge. The last entry ends the loop.
    if (!(first.anchoredPosition.y + c > h) || lastIndex + 1 >= _iTotalLength) break;
    Bind(first, lastIndex + 1);
    first.anchoredPosition.y = last.anchoredPosition.y - h - s;
    first.SetAsLastSibling();
    engine::Ref<RectTransform> moved = _tView.front();
    _tView.erase(_tView.begin());
    _tView.push_back(moved);
  }
}

void VirtualView::UpdateLook() {
  const int pool = PoolSize();
  if (static_cast<int>(_tView.size()) > pool) {
    for (std::size_t i = static_cast<std::size_t>(pool); i < _tView.size(); ++i) {
      if (RectTransform* row = _tView[i].get()) {
        // Hidden at once so the surplus neither shows nor counts as a fixed row this frame.
        row->gameObject().SetActive(false);
        engine::Destroy(row->gameObject());
      }
    }
    _tView.resize(static_cast<std::size_t>(pool));
  }
  // An empty pool is not refilled, as new rows continue from the index of the last one. Nor does
  // the pool grow upwards: if its bottom row already shows the last entry, nothing is added.
  if (!_tView.empty() && static_cast<int>(_tView.size()) < pool && _tTemplate) {
    for (int next = IndexOf(_tView.back()->gameObject()) + 1;
         static_cast<int>(_tView.size()) < pool && next < _iTotalLength; ++next) {
      AddItem(next);
    }
  }
  // The template is resized too, so that later clones start at the new height.
  if (RectTransform* templateRow = _tTemplate.get()) SetHeight(*templateRow, _fHeight);
  SetContentHeight();

  RectTransform* content = Content();
  if (!content) return;
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> pooled;
  for (const auto& item : _tView) {
    if (item) pooled.insert(item->gameObject().id());
  }
  int fixedRows = 0;
  const std::vector<engine::GameObject*> children = content->gameObject().children();
  for (engine::GameObject* child : children) {
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    SetHeight(*rect, _fHeight);
    // Pooled rows are placed by their index, active fixed rows by their order among the children,
    // and hidden children such as the template change height only. With h now 60, s 4 and no fixed
    // rows, entry 2 goes to -(4 + 64 * 2) = -132.
    if (pooled.contains(child->id())) rect->anchoredPosition.y = SlotPosition(IndexOf(*child) + _iStartSiblingIndex);
    else if (child->activeSelf()) rect->anchoredPosition.y = SlotPosition(fixedRows++);
  }
}

void VirtualView::Start() {
  if (engine::ScrollRect* scroll = _tScrollRect.get()) {
    // The listener holds a Ref and tests it on each event, so an event arriving after this view is
    // destroyed does nothing.
    engine::Ref<VirtualView> self(this);
    scrollListener_.value = scroll->onValueChanged.AddListener([self](glm::vec2 position) {
      if (VirtualView* view = self.get()) view->UpdateView(position);
    });
  }
}

void VirtualView::OnDestroy() {
  if (engine::ScrollRect* scroll = _tScrollRect.get()) scroll->onValueChanged.RemoveListener(scrollListener_.value);
}

void VirtualView::Describe(engine::ClassBuilder<VirtualView>& c) {
  c.Field("_tTemplate", &VirtualView::_tTemplate)
      .Field("_fHeight", &VirtualView::_fHeight)
      .Field("_fSpacing", &VirtualView::_fSpacing)
      .Property("_tCallback", &VirtualView::hasCallback)
      .Field("_tScrollRect", &VirtualView::_tScrollRect)
      .Field("_tView", &VirtualView::_tView)
      .Field("_iTotalLength", &VirtualView::_iTotalLength)
      .Field("_iStartSiblingIndex", &VirtualView::_iStartSiblingIndex);
  c.Op("ClearView", &VirtualView::ClearView)
      .Op("UpdateView", &VirtualView::UpdateViewNow)
      .Op("UpdateLook", &VirtualView::UpdateLook)
      .Op("PoolSize", &VirtualView::PoolSize);
}

}  // namespace lintas
