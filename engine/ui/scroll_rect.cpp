/*
 * Scrolls content by measuring it and the viewport in the viewport's local units and shifting the
 * content's anchoredPosition. Dragging, the wheel, scrollbars and code each work out a shift, pass
 * it to MoveContent and then call Settle, which clamps, updates the scrollbars and reports the
 * move. The normalized position is worked out from the rects on each query rather than stored, so
 * LateUpdate can simply run Settle again to pick up changes made elsewhere.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace engine {
namespace {

// Content within this of the viewport's length does not scroll on that axis.
constexpr float kFitsUnits = 1e-3f;

float StartPosition(int axis) { return axis == 1 ? 1.0f : 0.0f; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* view = viewport.get()) return view;
  return gameObject().GetComponent<RectTransform>();
}

// Takes the content's corners through screen space into viewport units, so differing scales and
// rotations are accounted for. Empty when either rect is missing or the viewport is squashed flat;
// callers must check.
std::optional<ScrollRect::Bounds> ScrollRect::bounds() const {
  const RectTransform* view = viewRect();
  const RectTransform* moved = content.get();
  if (!view || !moved) return std::nullopt;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec2& corner : moved->ScreenCorners()) {
    const auto local = view->ScreenToLocal(corner);
    if (!local) return std::nullopt;
    lo = glm::min(lo, *local);
    hi = glm::max(hi, *local);
  }
  return Bounds{view->rect(), Rect::FromMinMax(lo, hi)};
}

// With a viewport spanning 0..100 and content spanning -200..100, hidden is 200 and the result is
// (0 + 200) / 200 = 1, the top. Unrestricted content can read outside 0..1.
float ScrollRect::NormalizedOnAxis(int axis) const {
  const auto b = bounds();
  if (!b) return StartPosition(axis);
  const float hidden = b->content.size()[axis] - b->view.size()[axis];
  if (hidden <= kFitsUnits) return StartPosition(axis);
  return (b->view.min()[axis] - b->content.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedOnAxis(0, position.x);
  SetNormalizedOnAxis(1, position.y);
}

// Inverse of NormalizedOnAxis: for that same viewport and content, 0.25 puts the content's minimum
// at 0 - 0.25 * 200 = -50. The horizontal and vertical switches are not consulted here.
void ScrollRect::SetNormalizedOnAxis(int axis, float position) {
  // A NaN would pass through std::clamp into anchoredPosition, and adding later shifts would leave
  // it NaN.
  if (!std::isfinite(position)) {
    LogWarning("ScrollRect on '" + gameObject().name + "': a normalized position must be a finite number");
    return;
  }
  const auto b = bounds();
  if (!b) return;
  if (movementType == MovementType::Clamped) position = std::clamp(position, 0.0f, 1.0f);
  const float hidden = b->content.size()[axis] - b->view.size()[axis];
  float targetMin;
  if (hidden <= kFitsUnits) targetMin = axis == 1 ? b->view.max().y - b->content.height : b->view.x;
  else targetMin = b->view.min()[axis] - position * hidden;
  glm::vec2 delta(0.0f);
  delta[axis] = targetMin - b->content.min()[axis];
  MoveContent(delta);
  Settle();
}

// Converts two points and subtracts them, so translation cancels and only scale and rotation
// count. If the content's parent is drawn at twice the viewport's scale, 10 viewport units become
// 5.
void ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* moved = content.get();
  const RectTransform* view = viewRect();
  if (!moved || !view || delta == glm::vec2(0.0f)) return;
  const glm::vec2 from = view->LocalToScreen(glm::vec2(0.0f));
  const glm::vec2 to = view->LocalToScreen(delta);
  const RectTransform* parent = moved->parentRect();
  if (!parent) {
    moved->anchoredPosition += to - from;
    return;
  }
  const auto a = parent->ScreenToLocal(from);
  const auto b = parent->ScreenToLocal(to);
  if (a && b) moved->anchoredPosition += *b - *a;
}

void ScrollRect::Settle() {
  RectTransform* moved = content.get();
  if (!moved || settling_.value) return;
  settling_.value = true;
  if (movementType == MovementType::Clamped) {
    if (const auto b = bounds()) {
      glm::vec2 delta(0.0f);
      for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float hidden = b->content.size()[axis] - b->view.size()[axis];
        const float min = b->content.min()[axis];
        if (hidden <= kFitsUnits) {
          delta[axis] = (axis == 1 ? b->view.max().y - b->content.height : b->view.x) - min;
        } else {
          // For a viewport of 0..100 and content 300 long, the minimum must lie in -200..0; one at
          // -230 is shifted by +30.
          delta[axis] = std::clamp(min, b->view.min()[axis] - hidden, b->view.min()[axis]) - min;
        }
      }
      MoveContent(delta);
    }
  }
  // Measured again because clamping may have moved the content.
  const auto b = bounds();
  const std::pair<Scrollbar*, int> bars[] = {{horizontalScrollbar.get(), 0}, {verticalScrollbar.get(), 1}};
  for (const auto& [bar, axis] : bars) {
    if (!bar || !b) continue;
    const float length = b->content.size()[axis];
    bar->SetSize(length > 0.0f ? b->view.size()[axis] / length : 1.0f);
    bar->SetValueWithoutNotify(NormalizedOnAxis(axis));
  }
  // Both the flag and the reported position are settled before listeners run, so a listener may
  // scroll again, and a nested call does not report the same place twice.
  settling_.value = false;
  if (moved->anchoredPosition == reportedContent_.value) return;
  reportedContent_.value = moved->anchoredPosition;
  onValueChanged.Invoke(normalizedPosition());
}

// Repeated every LateUpdate so that newly assigned bars get linked. A replaced bar keeps its link,
// but OnScrollbarMoved ignores it.
void ScrollRect::LinkScrollbars() {
  for (Scrollbar* bar : {horizontalScrollbar.get(), verticalScrollbar.get()}) {
    if (bar) bar->linkedScrollRect_ = Ref<ScrollRect>(this);
  }
}

void ScrollRect::OnScrollbarMoved(const Scrollbar& bar) {
  if (&bar == verticalScrollbar.get()) SetNormalizedOnAxis(1, bar.value());
  else if (&bar == horizontalScrollbar.get()) SetNormalizedOnAxis(0, bar.value());
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  const RectTransform* view = viewRect();
  const auto pointer = view ? view->ScreenToLocal(event.position) : std::nullopt;
  if (!pointer || !content) return;
  dragging_.value = true;
  dragStartPointer_.value = *pointer;
  dragStartContent_.value = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  RectTransform* moved = content.get();
  const RectTransform* view = viewRect();
  if (!dragging_.value || !moved || !view) return;
  const auto pointer = view->ScreenToLocal(event.position);
  if (!pointer) return;
  glm::vec2 delta = *pointer - dragStartPointer_.value;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  // Each drag event restarts from the content's position at the press and applies the whole
  // pointer travel. Clamping therefore loses nothing: a pointer 50 units past the end must come
  // back 50 before the content moves.
  moved->anchoredPosition = dragStartContent_.value;
  MoveContent(delta);
  Settle();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_.value = false; }

// The sign is flipped because y points up: a scrollDelta.y of 1 at sensitivity 20 lowers the
// content by 20, showing what is above.
void ScrollRect::OnScroll(PointerEventData& event) {
  glm::vec2 delta = -event.scrollDelta * scrollSensitivity;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  MoveContent(delta);
  Settle();
  event.Use();
}

// Records the starting place so that enabling alone does not count as a move.
void ScrollRect::OnEnable() {
  LinkScrollbars();
  if (const RectTransform* moved = content.get()) reportedContent_.value = moved->anchoredPosition;
}

void ScrollRect::LateUpdate() {
  LinkScrollbars();
  Settle();
}

void ScrollRect::Describe(ClassBuilder<ScrollRect>& c) {
  c.Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
             &ScrollRect::SetVerticalNormalizedPosition)
      .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                &ScrollRect::SetHorizontalNormalizedPosition)
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace engine
