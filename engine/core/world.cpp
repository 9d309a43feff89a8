/*
 * Owns the scene objects in a table of slots and drives their components through waking, per-frame
 * updates and destruction. An id pairs a slot index with a generation, so a stale id resolves to
 * null instead of to the slot's next tenant. RefreshLive turns a change of scene, activity or
 * destruction into Awake, OnEnable and OnDisable calls, and listed components are then walked by
 * RunPhase. Callbacks may change the structure in mid-walk: list entries are blanked first and
 * compacted later, and released objects wait in graveyards until FlushDestroys. Instantiate builds
 * a whole copy under a serial that is not live, then wakes it.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace engine {
namespace {

// Set by the constructor and cleared at the very end of the destructor; id lookups in detail and
// the free functions below go through it.
World* gCurrentWorld = nullptr;
// Set only while Instantiate copies components; see Ref.
thread_local const std::unordered_map<ObjectId, ObjectId, ObjectIdHash>* gCloneMap = nullptr;
// Serial of objects under construction by Instantiate: never the running scene's.
constexpr std::uint64_t kConstructingSerial = 0;

// Appends parents before their children. When templates are left out, the return skips the
// template's whole subtree too, not just the template itself.
void PreOrder(const GameObject& object, std::vector<GameObject*>& out, bool includeTemplates) {
  if (object.isTemplate() && !includeTemplates) return;
  out.push_back(const_cast<GameObject*>(&object));
  for (const GameObject* child : object.children()) PreOrder(*child, out, includeTemplates);
}

}  // namespace

namespace detail {

GameObject* ResolveObject(ObjectId id) { return gCurrentWorld ? gCurrentWorld->Resolve(id) : nullptr; }

// A slot stays in place as an empty pointer once its component is destroyed, so a valid object
// with an emptied slot also gives null here.
Component* ResolveComponent(ObjectId id, std::uint16_t slot) {
  GameObject* object = ResolveObject(id);
  if (!object || slot >= object->components().size()) return nullptr;
  return object->components()[slot].get();
}

ObjectId IdOf(const GameObject& object) { return object.id(); }

// The slot is found by comparing addresses. A component no longer held by its owner, such as one
// moved to the graveyard, gives a null id and kObjectSlot.
ObjectId IdOf(const Component& component, std::uint16_t* slot) {
  const GameObject& owner = component.gameObject();
  for (std::size_t i = 0; i < owner.components().size(); ++i) {
    if (owner.components()[i].get() == &component) {
      *slot = static_cast<std::uint16_t>(i);
      return owner.id();
    }
  }
  *slot = kObjectSlot;
  return {};
}

// While Instantiate copies components, an id inside the copied tree becomes its counterpart's id;
// ids of outside objects are not in the map and pass through unchanged.
ObjectId RemapIfCloning(ObjectId id) {
  if (!gCloneMap) return id;
  auto it = gCloneMap->find(id);
  return it == gCloneMap->end() ? id : it->second;
}

}  // namespace detail

World::World() {
  assert(!gCurrentWorld && "one world at a time");
  gCurrentWorld = this;
}

// Walks a copy of roots_, since DestroyImmediate removes entries from it and a callback may
// already have destroyed a later root. The graveyards keep released objects readable for that
// check. gCurrentWorld is cleared last, so ids still resolve inside OnDisable and OnDestroy.
World::~World() {
  tasks_.StopAll();
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    if (Resolve(root->id())) DestroyImmediate(*root);
  }
  graveyard_.clear();
  componentGraveyard_.clear();
  gCurrentWorld = nullptr;
}

World* World::Current() { return gCurrentWorld; }

// Both halves of the id must match: after slot 5 is released at generation 1, an id {5, 1} gives
// null while the next object there answers to {5, 2}.
GameObject* World::Resolve(ObjectId id) const {
  if (id.IsNull() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || !slot.object) return nullptr;
  return slot.object.get();
}

// Leaves the object detached and not live; the caller attaches it and decides when to call
// RefreshLive. The Transform always takes component slot 0, which Instantiate relies on when it
// copies from slot 1 onwards.
GameObject& World::NewObject(std::string name, std::uint64_t serial) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object.reset(new GameObject());
  GameObject& object = *slot.object;
  object.name = std::move(name);
  object.id_ = ObjectId{index, slot.generation};
  object.world_ = this;
  object.sceneSerial_ = serial;
  auto transform = std::make_unique<Transform>();
  transform->owner_ = &object;
  transform->classInfo_ = &ClassInfo::Of<Transform>();
  transform->slot_ = 0;
  object.transform_ = transform.get();
  object.components_.push_back(std::move(transform));
  return object;
}

// A child takes its parent's scene even during a scene build; only a root uses the serial for new
// objects. In the running scene, RefreshLive can wake the object before this returns.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& object = NewObject(std::move(name), parent ? parent->sceneSerial_ : SerialForNewObjects());
  Attach(object, parent);
  RefreshLive(object);
  return object;
}

// No RefreshLive is needed here, as isTemplate_ keeps the object from becoming live.
GameObject& World::CreateTemplate(std::string name) {
  GameObject& object = NewObject(std::move(name), SerialForNewObjects());
  object.isTemplate_ = true;
  Attach(object, nullptr);
  return object;
}

// An index below 0 or past the end appends. Otherwise the child goes in front of that sibling:
// index 1 in [A, B] gives [A, child, B].
void World::Attach(GameObject& child, GameObject* parent, int index) {
  child.parent_ = parent;
  auto& siblings = parent ? parent->children_ : roots_;
  if (index < 0 || index > static_cast<int>(siblings.size())) siblings.push_back(&child);
  else siblings.insert(siblings.begin() + index, &child);
}

void World::Detach(GameObject& child) {
  auto& siblings = child.parent_ ? child.parent_->children_ : roots_;
  std::erase(siblings, &child);
  child.parent_ = nullptr;
}

// ---- lifecycle ----

void World::RefreshLive(GameObject& object) {
  // A root has no parent to ask, so belonging to the running scene stands in for a live parent.
  const bool parentLive = object.parent_ ? object.parent_->live_ : object.sceneSerial_ == activeSerial_;
  const bool live = parentLive && object.activeSelf_ && !object.isTemplate_ && !object.destroyed_ &&
                    object.sceneSerial_ == activeSerial_;
  if (live != object.live_) {
    object.live_ = live;
    // Indexed, with the size read again on each round, because a callback may add components and
    // move the vector's storage.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      if (Component* c = object.components_[i].get()) RefreshComponent(*c);
      if (object.live_ != live) return;  // a callback changed the object again and refreshed it
    }
  }
  // Walk ids, since callbacks may reparent or destroy the children.
  std::vector<ObjectId> children;
  children.reserve(object.children_.size());
  for (GameObject* child : object.children_) children.push_back(child->id_);
  for (ObjectId id : children) {
    GameObject* child = Resolve(id);
    if (child && child->parent_ == &object) RefreshLive(*child);
  }
}

// Brings one component in line with its object. Awake runs once, when the object first becomes
// live, even if the component is disabled; OnEnable and OnDisable follow changes of running_.
void World::RefreshComponent(Component& c) {
  GameObject& object = *c.owner_;
  if (object.live_ && !c.awoken_ && !c.destroyed_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Worked out after Awake, which may have disabled or destroyed the component or its object.
  const bool want = object.live_ && c.enabled_ && c.awoken_ && !c.destroyed_;
  // Tasks stop when the object is no longer live; disabling just the component leaves them
  // running.
  if (!object.live_) tasks_.StopOwner(c);
  if (want == c.running_) return;
  // Set before the callbacks, so a nested refresh from OnEnable or OnDisable sees the new state
  // and does not repeat the call.
  c.running_ = want;
  if (want) {
    List(c);
    // Queued by reference rather than by pointer, since the component may be gone before
    // RunPendingStarts reaches it.
    if (!c.started_) pendingStart_.push_back(RefBase(object.id_, c.slot_));
    c.OnEnable();
  } else {
    Unlist(c);
    c.OnDisable();
  }
}

// Enters the component in the lists its class has methods for, and stores its position in each so
// that Unlist needs no search.
void World::List(Component& c) {
  const ClassInfo& info = *c.classInfo_;
  auto add = [](std::vector<Component*>& list, Component& component, std::int32_t& index) {
    index = static_cast<std::int32_t>(list.size());
    list.push_back(&component);
  };
  if (info.hasFixedUpdate) add(fixedList_, c, c.fixedIndex_);
  if (info.hasUpdate) add(updateList_, c, c.updateIndex_);
  if (info.hasLateUpdate) add(lateList_, c, c.lateIndex_);
}

// Blanks the entry instead of erasing it, because RunPhase may be stepping through the same list
// by index. Compaction waits until no walk is under way.
void World::Unlist(Component& c) {
  auto remove = [this](std::vector<Component*>& list, std::int32_t& index) {
    if (index < 0) return;
    list[index] = nullptr;
    index = -1;
    listsDirty_ = true;
  };
  remove(fixedList_, c.fixedIndex_);
  remove(updateList_, c.updateIndex_);
  remove(lateList_, c.lateIndex_);
  if (!walking_) Compact();
}

// Closes the gaps and renews the stored positions: [A, null, B] becomes [A, B] and B's index goes
// from 2 to 1. Writing in place works because kept never overtakes the reading position. Order is
// preserved.
void World::Compact() {
  if (!listsDirty_) return;
  auto compact = [](std::vector<Component*>& list, std::int32_t Component::*index) {
    std::size_t kept = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->*index = static_cast<std::int32_t>(kept);
      list[kept++] = c;
    }
    list.resize(kept);
  };
  compact(fixedList_, &Component::fixedIndex_);
  compact(updateList_, &Component::updateIndex_);
  compact(lateList_, &Component::lateIndex_);
  listsDirty_ = false;
}

void World::RunPendingStarts() {
  // Start may enable further components; they start in the same pass.
  while (!pendingStart_.empty()) {
    std::vector<RefBase> starting;
    starting.swap(pendingStart_);
    for (const RefBase& ref : starting) {
      Component* c = ref.ComponentPtr();
      // Skips components destroyed or disabled since they were queued. A disabled one is queued
      // again when it is next enabled, and started_ makes a duplicate entry harmless.
      if (!c || !c->running_ || c->started_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// Starts run before each phase, so a component enabled between phases gets Start before its first
// update there.
template <World::Phase P> void World::RunPhase() {
  RunPendingStarts();
  std::vector<Component*>& list = P == Phase::Fixed ? fixedList_ : P == Phase::Update ? updateList_ : lateList_;
  // A counter rather than a flag, so that a nested walk ending does not let Compact shift entries
  // under the outer one.
  ++walking_;
  // Components listed during the walk wait for the next one.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // The component was unlisted during this walk or an enclosing one.
    if (!c) continue;
    if constexpr (P == Phase::Fixed) c->FixedUpdate();
    else if constexpr (P == Phase::Update) c->Update();
    else c->LateUpdate();
  }
  --walking_;
  if (!walking_) Compact();
}

void World::RunFixedUpdate() { RunPhase<Phase::Fixed>(); }
void World::RunUpdate() { RunPhase<Phase::Update>(); }
void World::RunLateUpdate() { RunPhase<Phase::Late>(); }

// ---- destruction ----

void World::Destroy(GameObject& object) {
  // Repeated requests are dropped here, so an object enters the queue once. It stays live until
  // FlushDestroys.
  if (object.pendingDestroy_ || object.destroyed_) return;
  object.pendingDestroy_ = true;
  destroyQueue_.push_back(object.id_);
}

// Queuing a component twice does no harm: by the second entry its slot is empty and the reference
// finds nothing.
void World::Destroy(Component& component) {
  if (&component == component.owner_->transform_) {
    LogError("the Transform of '" + component.owner_->name + "' cannot be destroyed; destroy the object instead");
    return;
  }
  componentDestroyQueue_.push_back(RefBase(component.owner_->id_, component.slot_));
}

void World::DestroyImmediate(Component& component) {
  GameObject& object = *component.owner_;
  if (&component == object.transform_) {
    LogError("the Transform of '" + object.name + "' cannot be destroyed; destroy the object instead");
    return;
  }
  if (component.destroyed_) return;
  component.destroyed_ = true;
  // With destroyed_ already set, this unlists a running component and calls OnDisable, which
  // therefore comes before OnDestroy.
  RefreshComponent(component);
  // Needed as well, because RefreshComponent stops tasks only when the whole object is not live.
  tasks_.StopOwner(component);
  // A component that was never awoken gets no OnDestroy.
  if (component.awoken_) component.OnDestroy();
  // The slot stays, empty, so other slots (and Refs to them) keep their meaning.
  componentGraveyard_.push_back(std::move(object.components_[component.slot_]));
}

// Runs in passes over the tree: mark, disable, OnDestroy, then release. Marking the whole tree
// first makes a nested DestroyImmediate on one of its objects return at once, and keeps
// RefreshLive from waking anything in it.
void World::DestroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> tree;
  PreOrder(object, tree, true);
  for (GameObject* o : tree) o->destroyed_ = true;
  RefreshLive(object);  // OnDisable and task stops, parents first
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c || c->destroyed_) continue;
      c->destroyed_ = true;
      tasks_.StopOwner(*c);
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Only the top object is unhooked; its descendants go to the graveyard with it and keep their
  // links to one another.
  Detach(object);
  for (GameObject* o : tree) Release(*o);
}

// Moves the object to the graveyard, so pointers to it on the call stack stay valid, while the
// raised generation makes its ids resolve to null. The slot can be reused at once.
void World::Release(GameObject& object) {
  Slot& slot = slots_[object.id_.index];
  graveyard_.push_back(std::move(slot.object));
  ++slot.generation;
  // When the 32-bit counter wraps, 0 is skipped and numbering resumes at 1, the value a new slot
  // starts with.
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(object.id_.index);
}

// Loops until both queues stay empty, since OnDisable and OnDestroy may queue more. Each queue is
// swapped out before it is walked, so those additions go to a fresh vector.
void World::FlushDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<RefBase> components;
    components.swap(componentDestroyQueue_);
    for (const RefBase& ref : components) {
      if (Component* c = ref.ComponentPtr()) DestroyImmediate(*c);
    }
    std::vector<ObjectId> objects;
    objects.swap(destroyQueue_);
    for (ObjectId id : objects) {
      if (GameObject* o = Resolve(id)) DestroyImmediate(*o);
    }
  }
  // Inside a walk the memory is kept, as the component being updated may itself be in a graveyard.
  if (!walking_) {
    graveyard_.clear();
    componentGraveyard_.clear();
  }
}

// ---- Instantiate ----

void World::CopyTree(const GameObject& original, GameObject& copy,
                     std::unordered_map<ObjectId, ObjectId, ObjectIdHash>& map) {
  // Recorded for the whole tree before a single component is copied, so references to later
  // siblings or children can be remapped too.
  map[original.id_] = copy.id_;
  for (const GameObject* child : original.children_) {
    GameObject& childCopy = NewObject(child->name, kConstructingSerial);
    Attach(childCopy, &copy);
    CopyTree(*child, childCopy, map);
  }
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  const Transform& t = original.transform();
  return Instantiate(original, t.position(), t.rotation(), parent);
}

GameObject& World::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
  // First every object of the copy, so that any Ref into the template can be remapped while
  // the components are copied.
  GameObject& root = NewObject(original.name + "(Clone)", kConstructingSerial);
  std::unordered_map<ObjectId, ObjectId, ObjectIdHash> map;
  CopyTree(original, root, map);
  std::vector<GameObject*> originals;
  PreOrder(original, originals, true);
  // In force only while components are cloned. It is cleared before RefreshLive, so a Ref copied
  // inside an Awake keeps its own target.
  gCloneMap = &map;
  for (GameObject* from : originals) {
    GameObject& to = *Resolve(map.at(from->id_));
    to.tag = from->tag;
    to.activeSelf_ = from->activeSelf_;
    to.transform_->localPosition = from->transform_->localPosition;
    to.transform_->localRotation = from->transform_->localRotation;
    to.transform_->localScale = from->transform_->localScale;
    // Slot 0 is the Transform that NewObject already made; its local values were copied above.
    for (std::size_t i = 1; i < from->components_.size(); ++i) {
      const Component* c = from->components_[i].get();
      std::unique_ptr<Component> made;
      if (c && !c->destroyed_) {
        if (c->classInfo_->clone) made = c->classInfo_->clone(*c);
        else LogError(c->classInfo_->name() + " on '" + from->name + "' cannot be copied; the copy goes without it");
      }
      if (made) {
        made->owner_ = &to;
        made->classInfo_ = c->classInfo_;
        made->slot_ = static_cast<std::uint16_t>(i);
      }
      // An empty pointer is pushed too, so slot numbers match the original's and remapped
      // references reach the right component.
      to.components_.push_back(std::move(made));
    }
  }
  gCloneMap = nullptr;
  const std::uint64_t serial = parent ? parent->sceneSerial_ : SerialForNewObjects();
  // Attached before the pose is set, because position and rotation are in world space and the
  // local values depend on the parent.
  Attach(root, parent);
  root.transform_->SetPositionAndRotation(position, rotation);
  std::vector<GameObject*> copies;
  PreOrder(root, copies, true);
  // Until now the copies carried the constructing serial, which kept them from going live. The
  // whole tree gets its real serial before RefreshLive, so an Awake sees a complete copy.
  for (GameObject* o : copies) o->sceneSerial_ = serial;
  RefreshLive(root);
  return root;
}

// ---- queries ----

std::vector<GameObject*> World::ObjectsInHierarchyOrder() const {
  std::vector<GameObject*> out;
  for (const GameObject* root : roots_) {
    // roots_ holds the roots of scenes being built as well, hence the check on the serial.
    if (root->sceneSerial_ == activeSerial_) PreOrder(*root, out, false);
  }
  return out;
}

// Active in hierarchy rather than live: while a scene wakes, an Awake must find the objects
// whose own Awake comes later in hierarchy order.
GameObject* World::FindWithTag(std::string_view tag) const {
  // The list of the whole scene is built anew on every call, so the cost grows with the scene even
  // when the first object matches.
  for (GameObject* o : ObjectsInHierarchyOrder()) {
    if (o->activeInHierarchy() && !o->destroyed_ && o->tag == tag) return o;
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (GameObject* o : ObjectsInHierarchyOrder()) {
    if (o->activeInHierarchy() && !o->destroyed_ && o->tag == tag) found.push_back(o);
  }
  return found;
}

GameObject* World::FindByName(std::string_view name) const {
  for (GameObject* o : ObjectsInHierarchyOrder()) {
    if (o->activeInHierarchy() && !o->destroyed_ && o->name == name) return o;
  }
  return nullptr;
}

// ---- scenes ----

void World::BeginSceneBuild(std::uint64_t serial) {
  // Only redirects where new objects go; they stay asleep until ActivateScene is called with this
  // serial.
  buildSerial_ = serial;
  building_ = true;
}

void World::EndSceneBuild() { building_ = false; }

// Walks a copy of roots_ and checks each id first, because destroying one root can take others
// with it through callbacks.
void World::DestroyScene(std::uint64_t serial) {
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    if (root->sceneSerial_ == serial && Resolve(root->id_)) DestroyImmediate(*root);
  }
}

// The old scene is destroyed while its serial is still the active one; then the serial changes and
// the roots already built wake in order. Roots that callbacks add meanwhile are not in the copied
// list; CreateObject refreshes its own.
void World::ActivateScene(std::uint64_t serial) {
  DestroyScene(activeSerial_);
  activeSerial_ = serial;
  for (GameObject* root : std::vector<GameObject*>(roots_)) {
    if (Resolve(root->id_) && root->sceneSerial_ == serial) RefreshLive(*root);
  }
}

// ---- shorthands ----

GameObject& CreateGameObject(std::string name, GameObject* parent) {
  // This and the functions below forward to World::Current(), so a World must be alive when they
  // are called.
  return World::Current()->CreateObject(std::move(name), parent);
}
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
  return World::Current()->Instantiate(original, position, rotation, parent);
}
void Destroy(GameObject& object) { World::Current()->Destroy(object); }
void Destroy(Component& component) { World::Current()->Destroy(component); }
void DestroyImmediate(GameObject& object) { World::Current()->DestroyImmediate(object); }
GameObject* FindWithTag(std::string_view tag) { return World::Current()->FindWithTag(tag); }
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return World::Current()->FindGameObjectsWithTag(tag);
}

}  // namespace engine
