/*
 * Works out where a UI rectangle lies on the screen from its anchors, pivot, offsets and
 * Transform. frame() climbs to the topmost RectTransform, which fills the screen if it has an
 * enabled Canvas and is otherwise laid out within it, and each level below multiplies its own
 * matrix onto its parent's. The corner, bounds and hit queries start from that frame. No result is
 * stored, so each query walks the hierarchy again and sees the latest values.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// Rotation and scale of the object's Transform, seen flat on the screen, then the move to
// `pivotInParent`.
glm::mat3 PlaceInParent(const Transform& t, glm::vec2 pivotInParent) {
  const glm::mat3 rotation = glm::mat3_cast(t.localRotation);
  glm::mat3 m(1.0f);
  // Only the x and y parts of the turned axes are kept: a turn about z spins the rect, while 60
  // degrees about y just halves its width.
  m[0] = glm::vec3(rotation[0][0] * t.localScale.x, rotation[0][1] * t.localScale.x, 0.0f);
  m[1] = glm::vec3(rotation[1][0] * t.localScale.y, rotation[1][1] * t.localScale.y, 0.0f);
  m[2] = glm::vec3(pivotInParent, 1.0f);
  return m;
}

RectFrame ScreenFrame() {
  return RectFrame{Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                   glm::mat3(1.0f)};
}

}  // namespace

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Fetched before the fields change, so that the opposite edge stays put. With max (100, 50),
  // value (20, 10) and pivot 0.5, sizeDelta becomes (80, 40) and anchoredPosition (60, 30).
  const glm::vec2 max = offsetMax();
  sizeDelta = max - value;
  anchoredPosition = value + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 min = offsetMin();
  sizeDelta = value - min;
  anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const RectTransform* parent = parentRect();
  const Rect parentRect = parent ? parent->rect() : ScreenFrame().rect;
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  // sizeDelta is added to the span between the anchors: a width of 200 in an 800 wide parent with
  // anchors 0.25 and 0.75 needs 200 - 400 = -200.
  sizeDelta[i] = size - parentRect.size()[i] * (anchorMax[i] - anchorMin[i]);
}

RectTransform* RectTransform::parentRect() const {
  // Ancestors without a RectTransform are passed over, and their Transforms play no part in the
  // layout.
  for (GameObject* at = gameObject().parent(); at; at = at->parent()) {
    if (auto* found = at->GetComponent<RectTransform>()) return found;
  }
  return nullptr;
}

bool RectTransform::drivenByCanvas() const {
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  return canvas && canvas->enabled() && !parentRect();
}

RectFrame RectTransform::FrameInParent(const RectFrame& parent) const {
  const Rect& p = parent.rect;
  const glm::vec2 anchorLo = p.min() + p.size() * anchorMin;
  const glm::vec2 anchorHi = p.min() + p.size() * anchorMax;
  // With a parent from x -400 to 400, anchors 0 and 1 and sizeDelta -20, the width is 780; pivot
  // 0.5 and no offset put the pivot at 0.
  const glm::vec2 size = (anchorHi - anchorLo) + sizeDelta;
  const glm::vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  // The pivot is the origin of local space, so rotation and scale turn about it.
  return RectFrame{Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
                   parent.localToScreen * PlaceInParent(transform(), pivotInParent)};
}

RectFrame RectTransform::frame() const {
  if (const RectTransform* parent = parentRect()) return FrameInParent(parent->frame());
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (!canvas || !canvas->enabled()) return FrameInParent(ScreenFrame());
  // The canvas sets the size here, and the object's anchors, sizeDelta and Transform are ignored.
  // A 1920 wide screen at scale 2 gives 960 units, which the matrix scales back to 1920.
  const float scale = canvas->ScaleFactor();
  const glm::vec2 screen(Screen::width(), Screen::height());
  const glm::vec2 size = screen / scale;
  glm::mat3 m(scale);
  m[2] = glm::vec3(pivot * screen, 1.0f);
  return RectFrame{Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, m};
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const { return Apply(frame().localToScreen, local); }

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screen) const {
  const glm::mat3 m = frame().localToScreen;
  // A zero scale here or on a parent flattens the matrix, which then has no inverse.
  if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
  return Apply(glm::inverse(m), screen);
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  const RectFrame f = frame();
  const Rect& r = f.rect;
  // In local space the order is lower left, upper left, upper right, lower right.
  return {Apply(f.localToScreen, r.min()), Apply(f.localToScreen, {r.x, r.y + r.height}),
          Apply(f.localToScreen, r.max()), Apply(f.localToScreen, {r.x + r.width, r.y})};
}

Rect RectTransform::WorldRect() const {
  const auto corners = ScreenCorners();
  // These bounds outgrow a turned rect: a square of 100 at 45 degrees gives about 141 a side.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::FromMinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenCentre() const {
  const RectFrame f = frame();
  return Apply(f.localToScreen, f.rect.center());
}

glm::vec3 RectTransform::position() const { return glm::vec3(Apply(frame().localToScreen, glm::vec2(0.0f)), 0.0f); }

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  const RectFrame f = frame();
  if (std::abs(glm::determinant(f.localToScreen)) < 1e-12f) return false;
  // Tested in local space, so a hit follows the turned rect and not its wider screen bounds.
  return f.rect.Contains(Apply(glm::inverse(f.localToScreen), screen));
}

int RectTransform::siblingIndex() const { return gameObject().siblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }

void RectTransform::Describe(ClassBuilder<RectTransform>& c) {
  c.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
      .Property("siblingIndex", &RectTransform::siblingIndex, &RectTransform::SetSiblingIndex);
}

}  // namespace engine
