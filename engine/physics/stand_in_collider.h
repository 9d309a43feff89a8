#pragma once
// StandInCollider: a collider that is only a tag and a name, for contacts whose real collider is
// gone (or never existed, as with the console's injected contacts). Its object is a template
// (never live, never found by tag or name), made on construction and destroyed with it.

#include <string_view>

#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;

class StandInCollider {
 public:
  StandInCollider(std::string_view tag, std::string_view name);
  ~StandInCollider();
  StandInCollider(const StandInCollider&) = delete;
  StandInCollider& operator=(const StandInCollider&) = delete;

  Collider& collider() const { return *collider_; }

 private:
  Ref<GameObject> object_;
  Collider* collider_ = nullptr;
};

}  // namespace engine
