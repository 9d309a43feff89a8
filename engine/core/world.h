#pragma once
// World: owns every scene object, runs the component lifecycle and the per-frame lists.
//
// One world exists per Engine; Current() is the engine's. Objects belong to a scene by serial:
// the running scene's objects are live (their components get callbacks); objects of a scene
// still being built, objects being copied by Instantiate, and templates are not, so their
// Awake waits until they are complete.
//
// Structural edits are safe from any callback: objects and components created during a walk
// join the lists after it; destroyed ones leave at once (their Refs read empty) while their
// memory is kept until the end of the frame, so a component may destroy its own object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/task_scheduler.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // An object kept only to be copied: never live, never found. Dies with its scene.
  GameObject& CreateTemplate(std::string name);
  GameObject* Resolve(ObjectId id) const;

  // Deep copy of `original`'s tree; Refs inside the tree point into the copy, Refs to outside
  // objects are kept. Raw pointers and lambdas in components are copied as they are. The copy
  // is placed at `position`/`rotation` in world space, under `parent` when given, and its
  // Awake/OnEnable run once it is complete.
  GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

  void Destroy(GameObject& object);       // at the end of the frame
  void Destroy(Component& component);     // at the end of the frame; not the Transform
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  // The running scene's objects in hierarchy order (depth first, siblings in order), inactive
  // ones included, templates not.
  std::vector<GameObject*> ObjectsInHierarchyOrder() const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  GameObject* FindWithTag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* FindByName(std::string_view name) const;  // active objects only

  TaskScheduler& tasks() { return tasks_; }

  // ---- called by the engine and the scene manager ----
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  // New objects go to scene `serial` (not live) until EndSceneBuild.
  void BeginSceneBuild(std::uint64_t serial);
  void EndSceneBuild();
  // Destroys every object of the running scene (and any `discard` scene) and makes `serial`
  // the running scene, waking its objects in hierarchy order.
  void ActivateScene(std::uint64_t serial);
  void DestroyScene(std::uint64_t serial);
  std::uint64_t activeSceneSerial() const { return activeSerial_; }

 private:
  friend class GameObject;
  friend class Component;
  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  enum class Phase { Fixed, Update, Late };

  GameObject& NewObject(std::string name, std::uint64_t serial);
  void Attach(GameObject& child, GameObject* parent, int index = -1);
  void Detach(GameObject& child);
  void RefreshLive(GameObject& object);
  void RefreshComponent(Component& component);
  void List(Component& component);
  void Unlist(Component& component);
  void Compact();
  void RunPendingStarts();
  template <Phase P> void RunPhase();
  void Release(GameObject& object);
  void CopyTree(const GameObject& original, GameObject& copy, std::unordered_map<ObjectId, ObjectId, ObjectIdHash>& map);
  std::uint64_t SerialForNewObjects() const { return building_ ? buildSerial_ : activeSerial_; }

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  std::uint64_t activeSerial_ = 1;
  std::uint64_t buildSerial_ = 0;
  bool building_ = false;

  std::vector<Component*> fixedList_, updateList_, lateList_;
  int walking_ = 0;
  bool listsDirty_ = false;
  std::vector<RefBase> pendingStart_;

  std::vector<ObjectId> destroyQueue_;
  std::vector<RefBase> componentDestroyQueue_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;

  TaskScheduler tasks_;
};

// Shorthands on the current world.
GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

// The first component of class T on an object of the running scene, in hierarchy order.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* o : World::Current()->ObjectsInHierarchyOrder()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (GameObject* o : World::Current()->ObjectsInHierarchyOrder()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    }
  }
  return found;
}

}  // namespace engine
