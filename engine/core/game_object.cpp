/*
 * Keeps the object tree and its components consistent. Changes to activity, parent or components
 * are made here first and then reported to the world through RefreshLive or RefreshComponent, so
 * the world sees the finished state. Top-level objects have no parent and are ordered in the
 * world's roots_.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

bool GameObject::activeInHierarchy() const {
  for (const GameObject* at = this; at; at = at->parent_) {
    if (!at->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshLive(*this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Walks up from the new parent; meeting this object there would close the tree into a cycle.
  for (GameObject* at = newParent; at; at = at->parent_) {
    if (at == this) {
      LogError("cannot put '" + name + "' under its own descendant '" + newParent->name + "'");
      return;
    }
  }
  if (newParent && newParent->world_ != world_) {
    LogError("cannot put '" + name + "' under an object of another world");
    return;
  }
  // Read before detaching, because world values depend on the old parent.
  const glm::vec3 position = transform_->position();
  const glm::quat rotation = transform_->rotation();
  const glm::vec3 scale = transform_->lossyScale();
  world_->Detach(*this);
  world_->Attach(*this, newParent);
  if (newParent) sceneSerial_ = newParent->sceneSerial_;
  if (worldPositionStays) {
    transform_->SetPositionAndRotation(position, rotation);
    // An axis the new parent flattens to 0 cannot be undone; it keeps its local scale.
    const glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale per axis: world scale 2 under a parent of scale 4 needs a
    // local scale of 0.5.
    for (int i = 0; i < 3; ++i) {
      if (parentScale[i] != 0.0f) transform_->localScale[i] = scale[i] / parentScale[i];
    }
  }
  world_->RefreshLive(*this);
}

int GameObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // Clamped after removal, so the index counts the other siblings: with three objects, 9 becomes
  // 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// Follows the first child with a matching name at each level and does not go back to try a
// namesake. An empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const GameObject* child : at->children_) {
      if (child->name == part) { next = child; break; }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

Component& GameObject::AddComponentImpl(std::unique_ptr<Component> component, const ClassInfo& info) {
  Component& added = *component;
  added.owner_ = this;
  added.classInfo_ = &info;
  added.slot_ = static_cast<std::uint16_t>(components_.size());
  components_.push_back(std::move(component));
  // Comes last, since the world needs the owner, class and slot set above.
  world_->RefreshComponent(added);
  return added;
}

}  // namespace engine
