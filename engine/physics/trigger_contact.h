#pragma once
// Trigger contacts outside the simulation: the scenario console's
//   trigger enter Sensor#2 tag=Front name=BusFront
// is InjectTriggerContact(sensorObject, TriggerPhase::Enter, "Front", "BusFront").

#include <string_view>

#include "engine/core/reflection.h"

namespace engine {

class Collider;
class GameObject;

enum class TriggerPhase { Enter, Stay, Exit };
constexpr auto DescribeEnum(TriggerPhase) {
  return std::array{std::pair{"Enter", TriggerPhase::Enter}, std::pair{"Stay", TriggerPhase::Stay},
                    std::pair{"Exit", TriggerPhase::Exit}};
}

// Calls OnTriggerEnter/Stay/Exit(other) on every active and enabled component of `receiver`,
// in slot order. Components added by a callback are not called this time.
void DeliverTriggerContact(GameObject& receiver, TriggerPhase phase, Collider& other);

// Delivers at once, to the components of `receiver` only, a contact from a stand-in collider
// whose object has that tag and name. The stand-in is a template object (never live, never found
// by tag or name) that is gone when the call returns, so a Ref to it reads empty afterwards.
void InjectTriggerContact(GameObject& receiver, TriggerPhase phase, std::string_view otherTag,
                          std::string_view otherName);

}  // namespace engine
