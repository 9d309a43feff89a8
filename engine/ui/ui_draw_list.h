#pragma once
// The running scene's UI, flattened: every graphic of every root canvas in drawing order,
// with what the renderer and the pointer hit test need to know about it.
//
// Order (back to front): root canvases by ascending sortingOrder, equal orders in hierarchy
// order; within a canvas depth first, parents before children, siblings in sibling order. So
// later siblings are on top of earlier ones and children on top of their parents. Inactive
// objects, disabled graphics and templates are left out.
//
// The pointers are valid until the next structural change (destroy, reparent, add component);
// build the list, use it, and drop it within one call.

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class World;

// A Mask's rect; children of the mask are clipped by it and by its `parent` clips.
struct UiClip {
  const RectTransform* rect = nullptr;
  RectFrame frame;
  int parent = -1;
};

struct UiDrawItem {
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  const Canvas* canvas = nullptr;  // the root canvas it belongs to
  RectFrame frame;                 // rect in its own local space and the matrix to screen pixels
  CanvasGroupState group;          // the canvas groups above it, combined
  bool visible = true;             // false for a Mask's own graphic with showMaskGraphic off
  int clip = -1;                   // index into UiDrawList::clips, -1: not clipped
};

struct UiDrawList {
  std::vector<UiDrawItem> items;
  std::vector<UiClip> clips;

  // True when `screen` lies inside clip `clip` and all the clips above it (-1: always).
  bool InsideClips(int clip, glm::vec2 screen) const;
};

// True when `screen` (pixels) lies inside the rect of `frame`; false for a flattened rect.
bool FrameContains(const RectFrame& frame, glm::vec2 screen);

UiDrawList BuildUiDrawList(const World& world);

struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
};

// Graphics under `screen` that catch pointers, topmost first: raycastTarget on, raycasts not
// blocked by a canvas group above, the point inside the rect and inside every mask above.
std::vector<UiHit> RaycastUi(const World& world, glm::vec2 screen);

}  // namespace engine
