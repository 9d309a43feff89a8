#pragma once
// Component: a behaviour on a scene object.
//
// Lifecycle (the world calls these; never call them yourself):
//   Awake      once, when the object is first live (active in the running scene); also for a
//              disabled component. In a scene being built or an object being copied by
//              Instantiate, Awake waits until the build or copy is complete, so fields that the
//              builder assigns after AddComponent are already set.
//   OnEnable   each time the component becomes enabled on a live object.
//   Start      once, before the component's first FixedUpdate/Update/LateUpdate.
//   FixedUpdate, Update, LateUpdate   see Engine for the frame order. A class that does not
//              override one of them is never called for it and costs nothing per frame.
//   OnTriggerEnter/Stay/Exit          from the physics layer.
//   OnDisable  each time it stops being enabled-and-live (also before OnDestroy).
//   OnDestroy  once, when the component or its object is destroyed, if it was awoken.
//
// Tasks started by a component stop when its object goes inactive or it is destroyed.
//
// Components are made with GameObject::AddComponent<T>() and copied by Instantiate with T's
// copy constructor; keep state that must not be copied out of copyable members (the engine's
// own bookkeeping in this base class is not copied).

#include <cstdint>
#include <string>

#include "engine/core/object_id.h"
#include "engine/core/task.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class ClassInfo;
class World;
template <class T> class ClassBuilder;

class Component {
 public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const ClassInfo& classInfo() const { return *classInfo_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awoken and on a live object: the state in which it gets per-frame calls.
  bool isActiveAndEnabled() const { return running_; }

  // Starts a frame-resumed task owned by this component. The task runs at once up to its first
  // wait. Returns a handle for StopTask; an empty handle if the component cannot run tasks now
  // (inactive object), which is logged.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;
  // Copies only the enabled flag: owner, lifecycle state and tasks belong to the original.
  Component(const Component& other) : enabled_(other.enabled_) {}

 private:
  friend class World;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  const ClassInfo* classInfo_ = nullptr;
  std::uint16_t slot_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;
  bool destroyed_ = false;
  // Position in the world's per-frame lists, -1 when not listed.
  std::int32_t fixedIndex_ = -1;
  std::int32_t updateIndex_ = -1;
  std::int32_t lateIndex_ = -1;
};

}  // namespace engine
