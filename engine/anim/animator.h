#pragma once
// Animator: the named parameters an animation reads — floats ("Steer") and triggers ("Buka").
// The figures are built from primitives and have no clips to blend, so the parameters are the
// whole state: game code sets them, and whatever poses a figure reads them.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

class Animator final : public Component {
 public:
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 for a parameter never set
  void SetTrigger(std::string_view name) { triggers_.emplace(name); }
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

  // For the console: GetFloat and IsTriggerSet by name.
  float Float(const std::string& name) const { return GetFloat(name); }
  bool Trigger(const std::string& name) const { return IsTriggerSet(name); }
  static void Describe(ClassBuilder<Animator>& c);

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::set<std::string, std::less<>> triggers_;
};

}  // namespace engine
