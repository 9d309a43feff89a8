/*
 * Hands a trigger contact straight to an object's components, without a physics step. An injected
 * contact first builds a temporary object with a box collider to act as the other side, then goes
 * through the ordinary delivery loop. Injection dereferences the current World, so one must exist.
 */
#include "engine/physics/trigger_contact.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/stand_in_collider.h"

namespace engine {

StandInCollider::StandInCollider(std::string_view tag, std::string_view name) {
  GameObject& object = World::Current()->CreateTemplate(std::string(name));
  object.tag = std::string(tag);
  collider_ = &object.AddComponent<BoxCollider>();
  // The ref lets the destructor tell whether the object still exists, which the plain collider
  // pointer cannot.
  object_ = object.ref();
}

StandInCollider::~StandInCollider() {
  // A callback may have destroyed it already.
  if (GameObject* object = object_.get()) World::Current()->DestroyImmediate(*object);
}

void DeliverTriggerContact(GameObject& receiver, TriggerPhase phase, Collider& other) {
  // By index: a callback may add components (they wait for the next contact) or destroy some.
  const std::size_t count = receiver.components().size();
  // Both bounds matter: with 3 components at the start and 1 left after the first callback, i = 1
  // ends the loop.
  for (std::size_t i = 0; i < count && i < receiver.components().size(); ++i) {
    Component* component = receiver.components()[i].get();
    if (!component || !component->isActiveAndEnabled()) continue;
    switch (phase) {
      case TriggerPhase::Enter: component->OnTriggerEnter(other); break;
      case TriggerPhase::Stay: component->OnTriggerStay(other); break;
      case TriggerPhase::Exit: component->OnTriggerExit(other); break;
    }
  }
}

void InjectTriggerContact(GameObject& receiver, TriggerPhase phase, std::string_view otherTag,
                          std::string_view otherName) {
  StandInCollider standIn(otherTag, otherName);
  DeliverTriggerContact(receiver, phase, standIn.collider());
}

}  // namespace engine
