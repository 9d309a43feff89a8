/*
 * Folds the groups on an object and its ancestors into one opacity and two switches. InheritedBy
 * gathers the enabled groups and Combine applies them one at a time. Nothing is cached, so a
 * changed field counts at the next query.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace engine {

CanvasGroupState CanvasGroup::Combine(const CanvasGroupState& above) const {
  // Starting from the defaults drops what came from above: 0.5 over an own alpha of 0.5 gives
  // 0.25, but 0.5 when parents are ignored.
  const CanvasGroupState base = ignoreParentGroups ? CanvasGroupState{} : above;
  return CanvasGroupState{base.alpha * std::clamp(alpha, 0.0f, 1.0f), base.interactable && interactable,
                          base.blocksRaycasts && blocksRaycasts};
}

CanvasGroupState CanvasGroup::InheritedBy(const GameObject& object) {
  // Groups nearest the object decide whether the ones above still count, so combine top-down.
  std::vector<const CanvasGroup*> groups;
  for (const GameObject* at = &object; at; at = at->parent()) {
    for (const auto& c : at->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (group && group->enabled()) groups.push_back(group);
    }
  }
  CanvasGroupState state;
  // The list was filled from the object upwards, so reading it backwards starts at the topmost
  // group.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Combine(state);
  return state;
}

void CanvasGroup::Describe(ClassBuilder<CanvasGroup>& c) {
  c.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
