#pragma once
// CanvasGroup: fades and switches off a whole branch of the UI.
//
// What a group says holds for its object and everything below it: the alphas of the groups
// above an element multiply, and interactable / blocksRaycasts are off if any group above
// turns them off. A group with ignoreParentGroups starts afresh, ignoring the groups above it.
// Disabled groups count for nothing.
//   alpha            multiplies the drawn opacity of every graphic below (the renderer's job)
//   interactable     false: controls below ignore the player (a Button does not click)
//   blocksRaycasts   false: graphics below are not hit; pointers pass to what lies beneath

#include "engine/core/component.h"

namespace engine {

class GameObject;

struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // `above` combined with this group (one step of a walk down the hierarchy).
  CanvasGroupState Combine(const CanvasGroupState& above) const;
  // The state of every enabled group on `object` and its ancestors.
  static CanvasGroupState InheritedBy(const GameObject& object);

  static void Describe(ClassBuilder<CanvasGroup>& c);
};

}  // namespace engine
