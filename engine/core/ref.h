#pragma once
// Ref<T>: a non-owning, generation-checked handle to a scene object (T = GameObject) or to one
// of its components (T derives from Component).
//
// A Ref reads as empty once its object (or component) is destroyed: `if (!ref)` is how code
// asks "does it still exist". It resolves through the current world on every access, so keep
// the pointer that get() returns only for the current statement or callback.
//
// Instantiate remaps Refs: while a template tree is being copied, every Ref that is copied and
// points inside the template is redirected to the matching part of the copy. This works for
// Refs anywhere in a component (fields, vectors, records) because it happens in Ref's copy
// constructor; the remap table is only set during Instantiate.

#include <cstdint>
#include <type_traits>

#include "engine/core/object_id.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
// Returns the object with that id in the current world, or nullptr.
GameObject* ResolveObject(ObjectId id);
Component* ResolveComponent(ObjectId id, std::uint16_t slot);
ObjectId IdOf(const GameObject& object);
ObjectId IdOf(const Component& component, std::uint16_t* slot);
// Set only while Instantiate copies a template; maps template ids to copy ids.
ObjectId RemapIfCloning(ObjectId id);
}  // namespace detail

// The untyped part, also used by reflection to show and follow references.
struct RefBase {
  ObjectId id;
  std::uint16_t slot = kObjectSlot;

  RefBase() = default;
  RefBase(ObjectId objectId, std::uint16_t componentSlot) : id(objectId), slot(componentSlot) {}
  RefBase(const RefBase& other) : id(detail::RemapIfCloning(other.id)), slot(other.slot) {}
  RefBase& operator=(const RefBase& other) = default;

  GameObject* Object() const { return detail::ResolveObject(id); }
  Component* ComponentPtr() const { return slot == kObjectSlot ? nullptr : detail::ResolveComponent(id, slot); }
  bool IsObjectRef() const { return slot == kObjectSlot; }
  void Reset() { *this = RefBase(); }
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { if (target) Bind(*target); }
  Ref(T& target) { Bind(target); }
  // Allows Ref<Base> from Ref<Derived>.
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : RefBase(other) {}

  T* get() const {
    if constexpr (std::is_same_v<T, GameObject>) {
      return Object();
    } else {
      // A slot never changes its class: the component it held is the only one it ever holds.
      return static_cast<T*>(ComponentPtr());
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return id == other.id && slot == other.slot; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void Bind(T& target) {
    if constexpr (std::is_same_v<T, GameObject>) {
      id = detail::IdOf(target);
      slot = kObjectSlot;
    } else {
      id = detail::IdOf(static_cast<const Component&>(target), &slot);
    }
  }
};

}  // namespace engine
