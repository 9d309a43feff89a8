#pragma once
// A stored setting and the in-memory table of them, shared by PrefsStore and its SQLite file.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// The alternative held is the key's type; writing a value of another type replaces it.
using PrefValue = std::variant<int, float, std::string>;

// Hashes std::string and std::string_view alike, so a lookup by string_view does not allocate.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

using PrefValues = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

}  // namespace engine
