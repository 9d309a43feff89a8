#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Names a scene object: a slot in the world plus the generation the slot had when the object
// was made. Destroying the object bumps the slot's generation, so every id (and every Ref)
// that named it reads as gone, even after the slot is reused.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object

  bool IsNull() const { return generation == 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Component slot meaning "the object itself" in a Ref.
inline constexpr std::uint16_t kObjectSlot = 0xFFFF;

struct ObjectIdHash {
  std::size_t operator()(const ObjectId& id) const {
    return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) | id.index);
  }
};

}  // namespace engine
