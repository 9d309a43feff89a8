#pragma once
// Value: one scalar as reflection reads and writes it (console, object dumps).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"

namespace engine {

enum class ValueKind { None, Bool, Int, Float, String, Enum, Vector, Colour, Reference, List, Record };

// Names of an enumeration's values, in declaration order.
struct EnumNames {
  std::string typeName;
  std::vector<std::pair<std::string, long long>> values;

  std::string NameOf(long long value) const;  // the number itself when it has no name
  // Accepts a value's name or its number.
  std::optional<long long> Parse(std::string_view text) const;
};

struct Value {
  ValueKind kind = ValueKind::None;
  bool boolean = false;
  long long integer = 0;  // Int and Enum
  double real = 0.0;      // Float
  std::string text;       // String
  glm::vec4 vector{0.0f}; // Vector (x, y, z, w) and Colour (r, g, b, a)
  int vectorSize = 0;
  const EnumNames* enumNames = nullptr;
  RefBase ref;

  static Value Bool(bool b) { Value v; v.kind = ValueKind::Bool; v.boolean = b; return v; }
  static Value Int(long long i) { Value v; v.kind = ValueKind::Int; v.integer = i; return v; }
  static Value Float(double f) { Value v; v.kind = ValueKind::Float; v.real = f; return v; }
  static Value String(std::string s) { Value v; v.kind = ValueKind::String; v.text = std::move(s); return v; }
  static Value Enum(long long i, const EnumNames* names) {
    Value v; v.kind = ValueKind::Enum; v.integer = i; v.enumNames = names; return v;
  }
  static Value Reference(RefBase r) { Value v; v.kind = ValueKind::Reference; v.ref = r; return v; }

  // As the console prints it: numbers plainly, enums by name, references by object name.
  std::string ToText() const;
  std::string ToJson() const;
  // A number for `expect near`, when the kind has one.
  std::optional<double> AsNumber() const;
};

// Parses console text into a value of `kind` (enums need their names). Vectors are written
// "x,y,z". Returns nothing when the text does not fit the kind.
std::optional<Value> ParseValue(std::string_view text, ValueKind kind, const EnumNames* enumNames = nullptr);

std::string JsonQuote(std::string_view text);

}  // namespace engine
