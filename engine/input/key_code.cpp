/*
 * Translates between key codes and their text names through one table, indexed by the code's
 * numeric value and built on first use. A code is looked up by index, a name by a linear,
 * case-sensitive scan.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string>

namespace engine {
namespace {

const std::array<std::string, static_cast<int>(KeyCode::Count)>& Names() {
  static const auto names = [] {
    std::array<std::string, static_cast<int>(KeyCode::Count)> n;
    n[0] = "None";
    for (int i = 0; i < 26; ++i) n[static_cast<int>(KeyCode::A) + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i) n[static_cast<int>(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
    const char* named[] = {"Space", "Return", "Escape", "Backspace", "Tab", "Delete",
                           "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
                           "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"};
    // These names fill consecutive slots from Space on, so their order must match the enum's; a
    // swapped pair here would silently swap two keys.
    int at = static_cast<int>(KeyCode::Space);
    for (const char* name : named) n[at++] = name;
    for (int i = 0; i < 12; ++i) n[static_cast<int>(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
    return n;
  }();
  return names;
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  const auto& names = Names();
  // Starts at 1, so "None" gives nullopt like an unknown name.
  for (int i = 1; i < static_cast<int>(names.size()); ++i) {
    if (names[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
  const int index = static_cast<int>(key);
  if (index < 0 || index >= static_cast<int>(KeyCode::Count)) return "None";
  return Names()[index];
}

}  // namespace engine
