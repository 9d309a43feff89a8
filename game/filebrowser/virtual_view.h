#pragma once
// VirtualView: a vertical scroll list that stands for any number of entries with a fixed pool
// of row objects — enough to cover the scroll view's height plus one row above and one below
// — and re-binds those rows to other entries as the player scrolls.
//
// The entries live with whoever fills the list; the list knows their number and a bind
// callback that dresses a row object for entry i. Each pool item is named with the index it
// shows, in decimal. Rows and the content are anchored at the content's top, so row positions
// are negative: slot k sits at -(s + (s + h) * k) for row height h and spacing s, and entry i
// takes slot i + _iStartSiblingIndex (the active children of the content that are not pool
// items — fixed rows — take the slots above).
//
// Pool size P = floor((R + 2h) / (h + s)) + 1 for the scroll view's own height R, never more
// rows than entries. Live rows never exceed P whatever the number of entries; scrolling moves
// rows from one end of the pool to the other. Main thread only; the callback runs inside
// CreateView, UpdateView and UpdateLook.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/uncopied.h"

namespace engine {
class GameObject;
}

namespace lintas {

// Dresses the row object for entry `index`.
using ItemIDCallback = std::function<void(engine::GameObject& row, int index)>;

class VirtualView : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> _tTemplate;  // hidden; its parent is the list content
  float _fHeight = 40.0f;                         // row height h, layout units
  float _fSpacing = 4.0f;                         // gap s above each row and below the last
  ItemIDCallback _tCallback;
  engine::Ref<engine::ScrollRect> _tScrollRect;
  std::vector<engine::Ref<engine::RectTransform>> _tView;  // the pool, top to bottom
  int _iTotalLength = 0;
  int _iStartSiblingIndex = 0;

  // Clears the list and builds the pool for that many entries from the top.
  void CreateView(int iTotalListLength, ItemIDCallback tCallback);
  // Destroys the pool at once, recounts the fixed rows, scrolls to the top.
  void ClearView();
  // Re-binds pool items after a scroll (the position is not read).
  void UpdateView(glm::vec2 position);
  // Re-sizes the pool and re-lays every row after _fHeight changed.
  void UpdateLook();

  int PoolSize() const;
  // The index a pool item shows, read back from its name; -1 when the name is no index.
  static int IndexOf(const engine::GameObject& row);

  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::ClassBuilder<VirtualView>& c);

 private:
  engine::RectTransform* Content() const;
  float SlotPosition(int slot) const { return -(_fSpacing + (_fSpacing + _fHeight) * static_cast<float>(slot)); }
  void SetContentHeight();
  // A new pool item bound to `index`, appended to the content and to _tView.
  void AddItem(int index);
  void Bind(engine::RectTransform& row, int index);
  void UpdateViewNow() { UpdateView({}); }
  bool hasCallback() const { return static_cast<bool>(_tCallback); }

  engine::Uncopied<int> scrollListener_;
};

}  // namespace lintas
