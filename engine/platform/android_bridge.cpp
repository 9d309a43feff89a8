/*
 * Formats a bridge value by visiting whichever alternative it holds. Quoting keeps the string
 * "true" apart from the boolean true, and an empty value prints differently from a null object.
 */
#include "engine/platform/android_bridge.h"

#include "engine/core/value.h"

namespace engine {

std::string ToText(const AndroidValue& value) {
  struct Printer {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(const std::string& s) const { return JsonQuote(s); }
    std::string operator()(AndroidObject o) const { return o ? "object#" + std::to_string(o.handle) : "null"; }
  };
  return std::visit(Printer{}, value);
}

}  // namespace engine
