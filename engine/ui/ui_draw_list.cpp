/*
 * Flattens the canvas hierarchy into a back-to-front list of graphics and tests screen points
 * against it. A search from the world's roots collects the root canvases, and a depth-first visit
 * of each, in sorted order, appends its items and clips. RaycastUi builds a fresh list for each
 * call and reads it backwards, so the topmost hit comes first.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {

// What a parent hands down to its children. Visit takes it by value, so a change made for one
// subtree never reaches its siblings.
struct WalkState {
  RectFrame parent;
  CanvasGroupState group;
  int clip = -1;
  const Canvas* canvas = nullptr;
};

void FindRootCanvases(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeSelf() || object.isTemplate()) return;
  if (object.GetComponent<RectTransform>()) {
    Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
    // The search ends at the first RectTransform on a branch, canvas or not, so a canvas nested
    // below one is not a root.
    return;
  }
  for (GameObject* child : object.children()) FindRootCanvases(*child, out);
}

void Visit(GameObject& object, WalkState state, bool isRoot, UiDrawList& out) {
  if (!object.activeSelf()) return;
  RectTransform* rect = object.GetComponent<RectTransform>();
  // An object without a rect leaves state.parent as it was, so its children resolve against the
  // nearest ancestor that has one.
  if (rect) state.parent = isRoot ? rect->frame() : rect->FrameInParent(state.parent);
  for (const auto& c : object.components()) {
    auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (group && group->isActiveAndEnabled()) state.group = group->Combine(state.group);
  }
  const Mask* mask = object.GetComponent<Mask>();
  if (mask && !mask->isActiveAndEnabled()) mask = nullptr;
  if (rect) {
    for (const auto& c : object.components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic || !graphic->isActiveAndEnabled()) continue;
      out.items.push_back(UiDrawItem{graphic, rect, state.canvas, state.parent, state.group,
                                     !mask || mask->showMaskGraphic, state.clip});
    }
    if (mask) {
      // Added after the object's own graphics, so a mask clips its children but not itself. With
      // two nested masks, items inside the inner one hold clip 1, whose parent is 0.
      out.clips.push_back(UiClip{rect, state.parent, state.clip});
      state.clip = static_cast<int>(out.clips.size()) - 1;
    }
  }
  for (GameObject* child : object.children()) Visit(*child, state, false, out);
}

}  // namespace

bool FrameContains(const RectFrame& frame, glm::vec2 screen) {
  // A rect flattened to zero area has no inverse matrix.
  if (std::abs(glm::determinant(frame.localToScreen)) < 1e-12f) return false;
  const glm::vec2 local(glm::inverse(frame.localToScreen) * glm::vec3(screen, 1.0f));
  return frame.rect.Contains(local);
}

bool UiDrawList::InsideClips(int clip, glm::vec2 screen) const {
  // A clip's parent has a smaller index than its own, so the loop ends at -1.
  for (int at = clip; at >= 0; at = clips[at].parent) {
    if (!FrameContains(clips[at].frame, screen)) return false;
  }
  return true;
}

UiDrawList BuildUiDrawList(const World& world) {
  std::vector<Canvas*> canvases;
  for (GameObject* root : world.roots()) FindRootCanvases(*root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  UiDrawList list;
  for (Canvas* canvas : canvases) {
    WalkState state;
    state.canvas = canvas;
    Visit(canvas->gameObject(), state, true, list);
  }
  return list;
}

std::vector<UiHit> RaycastUi(const World& world, glm::vec2 screen) {
  const UiDrawList list = BuildUiDrawList(world);
  std::vector<UiHit> hits;
  for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
    // The visible flag plays no part here, so a mask's hidden graphic still catches pointers.
    if (!it->graphic->raycastTarget || !it->group.blocksRaycasts) continue;
    if (!FrameContains(it->frame, screen) || !list.InsideClips(it->clip, screen)) continue;
    hits.push_back(UiHit{it->graphic, &it->graphic->gameObject()});
  }
  return hits;
}

}  // namespace engine
