/*
 * Pins down how numbers become text: custom digit patterns, the standard N format, the general
 * form and composite strings with numbered items. Most tests are tables of value, pattern and
 * expected text, run through a shared loop that names the failing row. Formats are passed in
 * explicitly except where the process-wide current format is itself under test, and that fixture
 * restores it afterwards. The last group feeds in malformed input and listens to the log, checking
 * both the fallback text and that exactly one warning appears.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::FormatArgument;
using engine::FormatComposite;
using engine::FormatNumber;
using engine::InvariantNumberFormat;
using engine::NumberFormat;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Swaps the roles of point and comma compared with the invariant format, so a separator written as
// a fixed character would show up in the results.
const NumberFormat kIndonesian{.groupSeparator = ".", .decimalSeparator = ","};

// The value's type matters as well as its number: ints, floats, doubles and strings share one
// table, and 12.34f and 12.34 are formatted with different precision.
struct PatternCase {
  FormatArgument value;
  std::string_view pattern;
  std::string_view expected;
};

void ExpectPatterns(std::span<const PatternCase> cases, const NumberFormat& format) {
  for (std::size_t row = 0; row < cases.size(); ++row) {
    const PatternCase& c = cases[row];
    // Without the row and pattern a failure would point only at this shared loop.
    SCOPED_TRACE("row " + std::to_string(row) + ", pattern \"" + std::string(c.pattern) + "\"");
    EXPECT_EQ(FormatNumber(c.value, c.pattern, format), c.expected);
  }
}

// The money labels: integers, no leading zeros, groups of three, the sign before everything.
TEST(NumberFormatTest, CustomPatternsOnIntegers) {
  // A # shows a digit only where there is one, while 0 pads. A comma between placeholders groups
  // by thousands, but commas at the end of the integer part divide by 1000 each: 2500000 with two
  // of them prints 2.5. A percent sign multiplies by 100 unless it is escaped. The 64-bit minimum
  // is included because its magnitude does not fit in a signed 64-bit integer.
  const PatternCase cases[] = {
      {0, "###,###,###,###", ""},
      {50, "###,###,###,###", "50"},
      {51, "###,###,###,###", "51"},
      {999, "###,###,###,###", "999"},
      {1000, "###,###,###,###", "1,000"},
      {1000000, "###,###,###,###", "1,000,000"},
      {1234567, "###,###,###,###", "1,234,567"},
      {-11000, "###,###,###,###", "-11,000"},
      {kInt32Max, "###,###,###,###", "2,147,483,647"},
      {kInt32Min, "###,###,###,###", "-2,147,483,648"},
      {0, "#,0", "0"},
      {180000, "#,0", "180,000"},
      {1000000, "#,0", "1,000,000"},
      {-1234, "#,0", "-1,234"},
      {std::numeric_limits<std::int64_t>::min(), "#,0", "-9,223,372,036,854,775,808"},
      {std::numeric_limits<std::uint64_t>::max(), "#,0", "18,446,744,073,709,551,615"},
      {180000, "Rp 0", "Rp 180000"},
      {130000, "Rp 0", "Rp 130000"},
      {0, "Rp 0", "Rp 0"},
      {-5, "Rp 0", "-Rp 5"},
      {0, "#,###.#", ""},
      {16000, "#,###.#", "16,000"},
      {160000, "#,###.#", "160,000"},
      {-16000, "#,###.#", "-16,000"},
      {5, "0000", "0005"},
      {5, "#,0000", "0,005"},
      {12, "0 0", "1 2"},
      {12345, "(0)", "(12345)"},
      {7, "'#'0\\%", "#7%"},
      {5, "0%", "500%"},
      {1500, "0,", "2"},
      {2500000, "#,##0,,.0", "2.5"},
      {-400, "0,", "0"},
      {-5, "\"\"", "-"},
  };
  ExpectPatterns(cases, InvariantNumberFormat());
}

// Floats see 7 significant digits and doubles 15 before the pattern rounds half away from zero.
TEST(NumberFormatTest, CustomPatternsOnFloatingPoint) {
  // Cutting to 15 or 7 digits first decides near ties. The double 0.15 is stored slightly below
  // 0.15, but at 15 digits it is 0.150000000000000 and rounds up to 0.2; 2.35f becomes 2.4 the
  // same way. Rounding can carry into a new digit, as 9.96 to 10.0. A negative value that rounds
  // to zero keeps its sign under a 0 placeholder. Infinity and NaN ignore the pattern.
  const PatternCase cases[] = {
      {12.34f, "#,###.#", "12.3"},
      {12.0f, "#,###.#", "12"},
      {0.5f, "#,###.#", ".5"},
      {0.0f, "#,###.#", ""},
      {100.0f, "#,###.#", "100"},
      {200.0f, "#,###.#", "200"},
      {200.01f, "#,###.#", "200"},
      {1234.0, "#,###.#", "1,234"},
      {1234567.5, "#,###.#", "1,234,567.5"},
      {0.04f, "#,###.#", ""},
      {0.05f, "#,###.#", ".1"},
      {12.25, "#,###.#", "12.3"},
      {12.35f, "#,###.#", "12.4"},
      {-0.5f, "#,###.#", "-.5"},
      {-0.01f, "#,###.#", ""},
      {72.0f, "0.0", "72.0"},
      {0.25, "0.0", "0.3"},
      {0.15, "0.0", "0.2"},
      {2.35f, "0.0", "2.4"},
      {123.45f, "0.0", "123.5"},
      {9.96, "0.0", "10.0"},
      {0.0, "0.0", "0.0"},
      {-0.01, "0.0", "-0.0"},
      {-0.0, "0.0", "-0.0"},
      {0.0012, "0.00#", "0.001"},
      {0.05, "#.##", ".05"},
      {2.5, "0", "3"},
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {-0.5, "#", "-1"},
      {-0.4, "0", "-0"},
      {-0.4, "Rp 0", "-Rp 0"},
      {1e20, "0", "100000000000000000000"},
      {12.5, ".00", "12.50"},
      {kInfinity, "#,0", "Infinity"},
      {-kInfinity, "0.0", "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "0.0", "NaN"},
  };
  ExpectPatterns(cases, InvariantNumberFormat());
}

// "N": exact integers; floating-point values rounded from their exact value, ties to even.
TEST(NumberFormatTest, StandardNumberFormat) {
  // Ties go to the even neighbour here, so 2.5 gives 2 where the custom pattern "0" gives 3. The
  // double -0.05 is no tie: it is stored slightly beyond -0.05, so one decimal gives -0.1. Without
  // a precision, N shows two decimals.
  const PatternCase cases[] = {
      {0, "N0", "0"},
      {999, "N0", "999"},
      {1000000, "N0", "1,000,000"},
      {130000, "N0", "130,000"},
      {-1234, "N0", "-1,234"},
      {kInt32Max, "N0", "2,147,483,647"},
      {kInt32Min, "N0", "-2,147,483,648"},
      {1234.4, "N0", "1,234"},
      {1234.6, "N0", "1,235"},
      {0.5, "N0", "0"},
      {1.5, "N0", "2"},
      {2.5, "N0", "2"},
      {-2.6f, "N0", "-3"},
      {-0.4, "N0", "-0"},
      {1234.5678, "N2", "1,234.57"},
      {5, "N2", "5.00"},
      {-0.05, "N1", "-0.1"},
      {12.34f, "n1", "12.3"},
      {1, "N", "1.00"},
  };
  ExpectPatterns(cases, InvariantNumberFormat());
}

// The empty pattern, as "{0}" prints: plain integers, shortest round-trip floating point.
TEST(NumberFormatTest, GeneralFormat) {
  // A float is printed with the digits a float needs, so 0.1f gives 0.1 and not the longer number
  // it becomes when widened to double. Very large and very small values switch to an exponent of
  // at least two digits: 0.0001 stays plain while 0.00001 becomes 1E-05.
  const PatternCase cases[] = {
      {5, "", "5"},
      {-42, "", "-42"},
      {0, "", "0"},
      {"Rp", "", "Rp"},
      {12.34f, "", "12.34"},
      {0.1f, "", "0.1"},
      {0.1, "", "0.1"},
      {-0.0, "", "-0"},
      {123456789012.0, "", "123456789012"},
      {1e21, "", "1E+21"},
      {1e10f, "", "1E+10"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {-1.5e-5, "", "-1.5E-05"},
  };
  ExpectPatterns(cases, InvariantNumberFormat());
}

// The arguments are held in a vector so that rows can pass different numbers of them.
struct CompositeCase {
  std::string_view composite;
  std::vector<FormatArgument> arguments;
  std::string_view expected;
};

void ExpectComposites(std::span<const CompositeCase> cases, const NumberFormat& format) {
  for (std::size_t row = 0; row < cases.size(); ++row) {
    const CompositeCase& c = cases[row];
    SCOPED_TRACE("row " + std::to_string(row) + ", \"" + std::string(c.composite) + "\"");
    // Takes the arguments as a list built at run time; the FormatComposite calls elsewhere pass
    // them directly.
    EXPECT_EQ(engine::FormatCompositeArguments(format, c.composite, c.arguments), c.expected);
  }
}

TEST(NumberFormatTest, CompositeItems) {
  // An item is an index, then an optional width after a comma and an optional pattern after a
  // colon. The width is a minimum: 72.0 gains one space to reach 5, while 1234.5 is already 6 long
  // and is not cut. A negative width pads on the right. Padding counts characters, not bytes, so
  // the two-byte é in a width of 3 gets two spaces. Doubled braces print one brace, and text
  // ignores a number pattern.
  const CompositeCase cases[] = {
      {"{0,5:0.0}", {72.0f}, " 72.0"},
      {"{0,5:0.0}", {18.0f}, " 18.0"},
      {"{0,5:0.0}", {0.0f}, "  0.0"},
      {"{0,5:0.0}", {12.34f}, " 12.3"},
      {"{0,5:0.0}", {1234.5f}, "1234.5"},
      {"{0:#,0}", {0}, "0"},
      {"{0:#,0}", {180000}, "180,000"},
      {"{0:#,###.#}", {0}, ""},
      {"{0:#,###.#}", {16000}, "16,000"},
      {"{0:#,###.#}", {100.0f}, "100"},
      {"{0}", {5}, "5"},
      {"{0}", {"bandaaceh"}, "bandaaceh"},
      {"{0:0.0}", {"text"}, "text"},
      {"Rp {0:N0}", {-1000}, "Rp -1,000"},
      {"{0,-5}|", {42}, "42   |"},
      {"{0, 4}", {7}, "   7"},
      {"{0,3}", {"abcd"}, "abcd"},
      {"{0,3}", {"\xC3\xA9"}, "  \xC3\xA9"},
      {"{{{0}}}", {7}, "{7}"},
      {"{1} {0}", {"a", "b"}, "b a"},
  };
  ExpectComposites(cases, InvariantNumberFormat());
  EXPECT_EQ(FormatComposite("{0} of {1:N0}", 3, 1000), "3 of 1,000");
}

// Restores the process-wide format whatever the test does.
class CurrentFormatTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::SetCurrentNumberFormat(InvariantNumberFormat()); }
};

TEST_F(CurrentFormatTest, StartsInvariantAndSwitchesProcessWide) {
  // No format is passed, so this reads the current one and has to run before the switch below.
  EXPECT_EQ(FormatNumber(1234567.5, "#,###.#"), "1,234,567.5");
  engine::SetCurrentNumberFormat(kIndonesian);

  const PatternCase cases[] = {
      {1000000, "###,###,###,###", "1.000.000"},
      {1000000, "N0", "1.000.000"},
      {1234.5, "N2", "1.234,50"},
      {1234.5f, "#,###.#", "1.234,5"},
      {0.5f, "#,###.#", ",5"},
      {0.5, "", "0,5"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE("pattern \"" + std::string(c.pattern) + "\"");
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
  }
  EXPECT_EQ(FormatComposite("{0,5:0.0}", 12.34f), " 12,3");
  // A format passed explicitly wins over the current one, which is still the switched one at this
  // point.
  EXPECT_EQ(FormatNumber(1000000, "N0", InvariantNumberFormat()), "1,000,000");
  EXPECT_EQ(FormatComposite(InvariantNumberFormat(), "{0:#,0}", 180000), "180,000");
}

TEST(NumberFormatTest, EmptyGroupSeparatorTurnsGroupingOff) {
  const NumberFormat ungrouped{.groupSeparator = ""};
  const PatternCase cases[] = {
      {1234567, "#,0", "1234567"},
      {1234567, "N0", "1234567"},
  };
  ExpectPatterns(cases, ungrouped);
}

// Collects log messages while a test runs. The listener captures this fixture, so it has to be
// removed in TearDown, before the fixture is destroyed.
class BadPatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listener_ = engine::SubscribeLog(
        [this](const engine::LogMessage& message) { messages_.push_back(message); });
  }
  void TearDown() override { engine::UnsubscribeLog(listener_); }

  // Each case uses its own text: a fault is reported once per distinct message.
  void ExpectOneWarning(std::string_view mentioning) {
    // A failed assertion here leaves only this helper, not the calling test, and the messages then
    // stay in the list for the next case.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].severity, engine::LogSeverity::Warning);
    EXPECT_NE(messages_[0].text.find(mentioning), std::string::npos) << messages_[0].text;
    // Emptied so that the next case in a loop starts its count from zero.
    messages_.clear();
  }

  std::vector<engine::LogMessage> messages_;
  engine::LogListenerId listener_ = 0;
};

TEST_F(BadPatternTest, MalformedCompositeItemsStayAsWritten) {
  struct Case {
    std::string_view composite;
    std::string_view expected;
    std::string_view problem;
  };
  // Only the faulty item is kept as written; parsing goes on, and later valid items are still
  // filled in. In "{0:a{0}" the second brace ends the bad item and opens a good one, which gives
  // "{0:a7". A huge width is refused rather than padded out.
  const Case cases[] = {
      {"Rp {0:N0", "Rp {0:N0", "unclosed '{'"},
      {"{0} and {5}", "7 and {5}", "argument index 5"},
      {"a } b {0}", "a } b 7", "unmatched '}'"},
      {"{x} {0}", "{x} 7", "argument index"},
      {"{0,} {0}", "{0,} 7", "alignment"},
      {"{0:a{0}", "{0:a7", "'{' inside"},
      {"Rp {x {0}", "Rp {x 7", "argument index"},
      {"{0,1000000}", "{0,1000000}", "alignment"},
      {"{0 x}", "{0 x}", "unexpected character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + std::string(c.composite) + "\"");
    // 7 is the only argument, so index 0 is valid and index 5 is out of range.
    EXPECT_EQ(FormatComposite(InvariantNumberFormat(), c.composite, 7), c.expected);
    ExpectOneWarning(c.problem);
  }
}

TEST_F(BadPatternTest, UnsupportedNumberPatternsFallBackSensibly) {
  // A pattern with sections uses the first one with the ordinary minus sign, so -5 does not become
  // (5). The exponent is not applied: 1234.5 keeps its size. An unsupported letter or too large a
  // precision falls back to the plain number.
  const PatternCase cases[] = {
      {-5, "0;(0)", "-5"},
      {1234.5, "0.0E+0", "1234.5E+0"},
      {255, "X4", "255"},
      {1.5, "N100", "1.5"},
  };
  // Matched to the cases by row, so the two tables must keep the same order and length.
  const std::string_view problems[] = {"sections", "exponent", "standard format",
                                       "standard format"};
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE("pattern \"" + std::string(cases[row].pattern) + "\"");
    EXPECT_EQ(FormatNumber(cases[row].value, cases[row].pattern, InvariantNumberFormat()),
              cases[row].expected);
    ExpectOneWarning(problems[row]);
  }
}

TEST_F(BadPatternTest, RepeatedFaultIsLoggedOnce) {
  // The returned text is the same on every pass; only the log entry is held back after the first.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(FormatComposite(InvariantNumberFormat(), "speed {0,5:0.0", 1.0f), "speed {0,5:0.0");
  }
  ExpectOneWarning("speed {0,5:0.0");
}

}  // namespace
