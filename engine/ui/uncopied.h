#pragma once
// Uncopied<T>: a member that Instantiate must not carry over to the copy (a pressed state, a
// focus, a drag in progress). Copying gives a value-initialised T; assigning one keeps the
// target's own value.

#include <utility>

namespace engine {

template <class T>
struct Uncopied {
  T value{};

  Uncopied() = default;
  explicit Uncopied(T v) : value(std::move(v)) {}
  Uncopied(const Uncopied&) : value{} {}
  Uncopied& operator=(const Uncopied&) { return *this; }
};

}  // namespace engine
