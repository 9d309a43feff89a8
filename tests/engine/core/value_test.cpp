/*
 * Exercises the text side of engine values: ParseValue reads text as a requested kind or refuses
 * it, while ToText, ToJson, JsonQuote and AsNumber turn values and strings back into text or
 * numbers. Most tests walk a table of cases, with an empty optional standing for a refusal. The
 * enum checks share the one name table from Gears(), and its address is part of what they compare.
 */
#include "engine/core/value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::EnumNames;
using engine::ParseValue;
using engine::Value;
using engine::ValueKind;

// The table is static so that every call returns the same object, which the pointer comparison on
// enumNames relies on. Reverse is 5 although it is third in the list, so reading the position (2)
// instead of the value would show up.
const EnumNames& Gears() {
  static const EnumNames names{"Gear", {{"Park", 0}, {"Drive", 1}, {"Reverse", 5}}};
  return names;
}

struct ParseCase {
  ValueKind kind;
  std::string text;
  std::optional<std::string> parsedAs;  // ToText of the result; nothing when refused
};

TEST(ParseValue, AcceptsWhatFitsTheKindAndRefusesTheRest) {
  // Parsing must use up the whole text: "12abc", " 3" and "1,2," are refused, not read in part.
  // The integer rows sit on the edge of the signed 64-bit range, where one more than the largest
  // value is refused and does not wrap.
  const std::vector<ParseCase> cases = {
      {ValueKind::Bool, "true", "true"},
      {ValueKind::Bool, "false", "false"},
      {ValueKind::Bool, "1", "true"},
      {ValueKind::Bool, "0", "false"},
      {ValueKind::Bool, "True", std::nullopt},
      {ValueKind::Bool, "yes", std::nullopt},
      {ValueKind::Bool, "", std::nullopt},

      {ValueKind::Int, "42", "42"},
      {ValueKind::Int, "-7", "-7"},
      {ValueKind::Int, "9223372036854775807", "9223372036854775807"},
      {ValueKind::Int, "9223372036854775808", std::nullopt},
      {ValueKind::Int, "1.5", std::nullopt},
      {ValueKind::Int, "12abc", std::nullopt},
      {ValueKind::Int, " 3", std::nullopt},
      {ValueKind::Int, "0x10", std::nullopt},
      {ValueKind::Int, "", std::nullopt},

      {ValueKind::Float, "1.5", "1.5"},
      {ValueKind::Float, "-0.25", "-0.25"},
      {ValueKind::Float, "3", "3"},
      {ValueKind::Float, "1e3", "1000"},
      {ValueKind::Float, "1.5.2", std::nullopt},
      {ValueKind::Float, "abc", std::nullopt},
      {ValueKind::Float, "", std::nullopt},
      {ValueKind::Float, "nan", std::nullopt},
      {ValueKind::Float, "inf", std::nullopt},
      {ValueKind::Float, "-inf", std::nullopt},

      {ValueKind::String, "Uang Di reset", "Uang Di reset"},
      {ValueKind::String, "", ""},

      {ValueKind::Vector, "1,2,3", "1,2,3"},
      {ValueKind::Vector, "1,-2", "1,-2"},
      {ValueKind::Vector, "0.5,0,0,1", "0.5,0,0,1"},
      {ValueKind::Vector, "1", std::nullopt},
      {ValueKind::Vector, "1,2,3,4,5", std::nullopt},
      {ValueKind::Vector, "1,,2", std::nullopt},
      {ValueKind::Vector, "1,2,", std::nullopt},
      {ValueKind::Vector, ",1,2", std::nullopt},
      {ValueKind::Vector, "a,b", std::nullopt},
      {ValueKind::Vector, "1, 2", std::nullopt},
      {ValueKind::Vector, "1,nan,2", std::nullopt},
      {ValueKind::Vector, "", std::nullopt},
      {ValueKind::Colour, "1,0.5,0", "1,0.5,0"},
      {ValueKind::Colour, "1,0,0,0.25", "1,0,0,0.25"},
      {ValueKind::Colour, "red", std::nullopt},

      {ValueKind::Reference, "null", "null"},
      {ValueKind::Reference, "Bus", std::nullopt},
      {ValueKind::List, "1", std::nullopt},
      {ValueKind::Record, "x", std::nullopt},
      {ValueKind::None, "", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " text \"" + c.text + "\"");
    const std::optional<Value> parsed = ParseValue(c.text, c.kind);
    // The assert leaves the test on a mismatch, so past the next line both optionals are known to
    // hold something and can be dereferenced.
    ASSERT_EQ(parsed.has_value(), c.parsedAs.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->kind, c.kind);
    // The result is compared in its printed form, which need not be the input: "1" as a Bool
    // prints "true", and "1e3" as a Float prints "1000".
    EXPECT_EQ(parsed->ToText(), *c.parsedAs);
  }
}

TEST(ParseValue, EnumsByNameOrNumber) {
  struct Case {
    std::string text;
    std::optional<long long> value;
  };
  const std::vector<Case> cases = {
      {"Drive", 1}, {"Reverse", 5}, {"0", 0}, {"5", 5}, {"drive", std::nullopt}, {"Neutral", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Value> parsed = ParseValue(c.text, ValueKind::Enum, &Gears());
    ASSERT_EQ(parsed.has_value(), c.value.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->kind, ValueKind::Enum);
    EXPECT_EQ(parsed->integer, *c.value);
    // The value points at the caller's table and holds no copy of it, so the table has to live as
    // long as the value.
    EXPECT_EQ(parsed->enumNames, &Gears());
  }
  EXPECT_FALSE(ParseValue("Drive", ValueKind::Enum)) << "an enum cannot be read without its names";
  EXPECT_EQ(Value::Enum(5, &Gears()).ToText(), "Reverse");
  EXPECT_EQ(Value::Enum(7, &Gears()).ToText(), "7") << "a number without a name prints as the number";
  // Enums go into JSON as strings, even when the number has no name and prints as itself.
  EXPECT_EQ(Value::Enum(7, &Gears()).ToJson(), "\"7\"");
}

TEST(ValueText, JsonQuotesEscapeWhatJsonRequires) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const std::vector<Case> cases = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines\tand\rreturn", "\"two\\nlines\\tand\\rreturn\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"Rp 1.000 \xc3\xa9", "\"Rp 1.000 \xc3\xa9\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::JsonQuote(c.text), c.quoted) << c.text;
}

TEST(ValueText, NumbersForNearComparisons) {
  EXPECT_EQ(Value::Bool(true).AsNumber(), 1.0);
  EXPECT_EQ(Value::Int(-3).AsNumber(), -3.0);
  EXPECT_EQ(Value::Float(0.25).AsNumber(), 0.25);
  EXPECT_EQ(Value::Enum(5, &Gears()).AsNumber(), 5.0);
  // Text has no number even when it looks like one, and neither does an empty value; both give an
  // empty optional, not 0.
  EXPECT_FALSE(Value::String("1").AsNumber());
  EXPECT_FALSE(Value().AsNumber());
  EXPECT_EQ(Value().ToJson(), "null");
  EXPECT_EQ(Value::Float(1e11).ToText(), "1e+11");
}

}  // namespace
