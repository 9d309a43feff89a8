#pragma once
// GameObject: a named, tagged node of a scene with a Transform, components and children.
//
// Objects are owned by the world and die with their scene. Make them with CreateGameObject or
// Instantiate; hold them as Ref<GameObject>. The pointers that parent(), children() and
// GetComponent return are valid until the next structural change (destroy, reparent).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_id.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject {
 public:
  std::string name;
  std::string tag = "Untagged";

  ObjectId id() const { return id_; }
  World& world() const { return *world_; }
  Ref<GameObject> ref() { return Ref<GameObject>(this); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // A template object (kept to be copied by Instantiate) never runs and is never found.
  bool isTemplate() const { return isTemplate_; }

  Transform& transform() const { return *transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Moves this object under `newParent` (nullptr: to the scene's top level), appended last.
  // With worldPositionStays the object keeps its place in the world.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by a path of names, "Panel/Button" (children only, not this object).
  GameObject* Find(std::string_view path) const;

  template <class T> T& AddComponent();
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  // Slots are stable: a destroyed component leaves an empty slot. Slot 0 is the Transform.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  GameObject() = default;
  Component& AddComponentImpl(std::unique_ptr<Component> component, const ClassInfo& info);

  ObjectId id_;
  World* world_ = nullptr;
  std::uint64_t sceneSerial_ = 0;
  bool activeSelf_ = true;
  bool live_ = false;  // active in hierarchy, in the running scene, not a template, not dying
  bool isTemplate_ = false;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T& GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
  return static_cast<T&>(AddComponentImpl(std::make_unique<T>(), ClassInfo::Of<T>()));
}

template <class T> T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (!c || c->destroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (GameObject* child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy()) return found;
  for (const auto& c : components_) {
    if (!c || c->destroyed_) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  for (GameObject* child : children_) {
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* at = this; at; at = at->parent_) {
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
