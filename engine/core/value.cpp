/*
 * Converts tagged values to plain text and JSON, and parses text back into a value of a requested
 * kind. ToText is the base form: ToJson reuses it and adds quotes or brackets where JSON needs
 * them. ParseValue is strict and reports unusable input as nullopt, never as a partly read value.
 * Enums go through their name table in both directions, while references can be written out but
 * read back only as null.
 */
#include "engine/core/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Nine significant digits are enough to tell any two floats apart, so a stored float survives the
// trip through text. The price is that 0.1f prints as 0.100000001.
std::string FormatReal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12px" stops at 'p' and is refused, as are empty text, a
  // leading space or '+', and numbers too large for long long.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Finite numbers only: from_chars also reads "nan" and "inf", which no field should be set to.
std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string VectorText(const Value& v, const char* separator) {
  std::string out;
  for (int i = 0; i < v.vectorSize; ++i) {
    if (i) out += separator;
    out += FormatReal(v.vector[i]);
  }
  return out;
}

// A component reference can outlive its component while the object stays.
bool Exists(const RefBase& ref) {
  return ref.IsObjectRef() ? ref.Object() != nullptr : ref.ComponentPtr() != nullptr;
}

}  // namespace

// If two names share a value, the first in the table wins. A value without a name becomes its
// number, which Parse accepts again.
std::string EnumNames::NameOf(long long value) const {
  for (const auto& [name, v] : values) {
    if (v == value) return name;
  }
  return std::to_string(value);
}

std::optional<long long> EnumNames::Parse(std::string_view text) const {
  for (const auto& [name, v] : values) {
    if (name == text) return v;
  }
  // Any integer passes here, even one that no name in the table stands for.
  return ParseInteger(text);
}

std::string Value::ToText() const {
  switch (kind) {
    case ValueKind::None: return "";
    case ValueKind::Bool: return boolean ? "true" : "false";
    case ValueKind::Int: return std::to_string(integer);
    case ValueKind::Float: return FormatReal(real);
    case ValueKind::String: return text;
    case ValueKind::Enum: return enumNames ? enumNames->NameOf(integer) : std::to_string(integer);
    case ValueKind::Vector:
    case ValueKind::Colour: return VectorText(*this, ",");
    case ValueKind::Reference: {
      // This test must come before the name is read, because a dead reference has no object or
      // component to ask. A live component reference reads like "Door (Hinge)", a live object
      // reference just "Door".
      if (!Exists(ref)) return "null";
      const GameObject* object = ref.Object();
      return ref.IsObjectRef() ? object->name : object->name + " (" + ref.ComponentPtr()->classInfo().name() + ")";
    }
    case ValueKind::List:
    case ValueKind::Record: return "";
  }
  return "";
}

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
          out += buffer;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string Value::ToJson() const {
  switch (kind) {
    case ValueKind::Bool:
    case ValueKind::Int: return ToText();
    // JSON has no literal for NaN or infinity, so these are written as quoted strings to keep the
    // output parseable.
    case ValueKind::Float: return std::isfinite(real) ? ToText() : JsonQuote(ToText());
    case ValueKind::Vector:
    case ValueKind::Colour: return "[" + VectorText(*this, ", ") + "]";
    case ValueKind::Reference: return Exists(ref) ? JsonQuote(ToText()) : "null";
    case ValueKind::None: return "null";
    // Enums land here too, so they appear as quoted names, and a value without a name as a quoted
    // number.
    default: return JsonQuote(ToText());
  }
}

std::optional<double> Value::AsNumber() const {
  switch (kind) {
    case ValueKind::Bool: return boolean ? 1.0 : 0.0;
    case ValueKind::Int:
    case ValueKind::Enum: return static_cast<double>(integer);
    case ValueKind::Float: return real;
    default: return std::nullopt;
  }
}

std::optional<Value> ParseValue(std::string_view text, ValueKind kind, const EnumNames* enumNames) {
  switch (kind) {
    case ValueKind::Bool:
      if (text == "true" || text == "1") return Value::Bool(true);
      if (text == "false" || text == "0") return Value::Bool(false);
      return std::nullopt;
    case ValueKind::Int:
      if (auto i = ParseInteger(text)) return Value::Int(*i);
      return std::nullopt;
    case ValueKind::Float:
      if (auto f = ParseReal(text)) return Value::Float(*f);
      return std::nullopt;
    case ValueKind::String: return Value::String(std::string(text));
    case ValueKind::Enum: {
      // Without a name table even a plain number is refused, although ToText can write such an
      // enum as its number.
      if (!enumNames) return std::nullopt;
      if (auto i = enumNames->Parse(text)) return Value::Enum(*i, enumNames);
      return std::nullopt;
    }
    case ValueKind::Vector:
    case ValueKind::Colour: {
      Value v;
      v.kind = kind;
      // Every part between commas must be a number: "1,2," and "1,2,3,4,5" are refused.
      std::string_view rest = text;
      // For "1,2,3" the passes read 1, 2 and 3, and the last finds no comma and ends the loop. A
      // trailing comma leaves an empty rest, which ParseReal refuses on the next pass.
      for (;;) {
        const std::size_t comma = rest.find(',');
        auto part = ParseReal(rest.substr(0, comma));
        // The size check comes before the write below, so a fifth number is refused instead of
        // being stored past the four components.
        if (!part || v.vectorSize == 4) return std::nullopt;
        v.vector[v.vectorSize++] = static_cast<float>(*part);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
      }
      // A lone number is not a vector; two to four components are accepted, for colours as well.
      if (v.vectorSize < 2) return std::nullopt;
      return v;
    }
    case ValueKind::Reference:
      // Only clearing a reference works from text. An object's name, as ToText writes it, is
      // refused because nothing here looks objects up.
      if (text == "null") return Value::Reference(RefBase());
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace engine
