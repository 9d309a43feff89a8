/*
 * Stores float parameters by name and clears triggers, keeping NaN and infinities out so that
 * readers get finite values.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

void Animator::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    LogWarning("Animator parameter '" + std::string(name) + "' cannot be set to a non-finite value");
    return;
  }
  floats_[std::string(name)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::ResetTrigger(std::string_view name) {
  // The std::less<> comparator lets find take the string_view without building a string. Resetting
  // a trigger that isn't set does nothing.
  auto it = triggers_.find(name);
  if (it != triggers_.end()) triggers_.erase(it);
}

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.Op("GetFloat", &Animator::Float).Op("IsTriggerSet", &Animator::Trigger);
}

}  // namespace engine
