#pragma once
// Number and composite text formatting with the semantics of .NET's number formatting
// (.NET Core 3.0 and later), because the game's texts are defined in those terms and are
// compared character for character.
//
// Supported patterns:
// - Custom patterns made of '#' and '0' digit placeholders, '.', ',', '%', '‰', literal text,
//   quoted literals ('...' or "...") and '\' escapes: "###,###,###,###", "#,0", "Rp 0", "0.0",
//   "#,###.#".
//     '#' prints a digit only where the number has one: 0 with "###,###,###,###" is "", 0 with
//     "#.#" is "", 0.5 is ".5". '0' forces a digit: 0 with "#,0" is "0". The integer digits that
//     do not fit the placeholders all appear at the first one.
//     A ',' after a placeholder and before the point turns on groups of three (the group
//     separator); ',' right before the point (or the end) divides by 1000 instead. A ',' is
//     never printed itself.
//     The first '.' is the decimal point, printed only when a decimal digit follows it (1234.0
//     with "#,###.#" is "1,234"); later ones are dropped.
//     The minus sign comes before everything, literal text included: -5 with "Rp 0" is
//     "-Rp 5". A negative floating-point value that rounds to zero (and -0.0 itself) keeps
//     its sign when the output is not empty: -0.01 with "0.0" is "-0.0", -0.4 with "0" is
//     "-0", -0.01 with "#.#" is "". Integers never show "-0", even when ',' scales them to 0.
// - A pattern of one letter and digits is a standard format. "N" with an optional precision
//   ("N0", "N2"; "N" alone means 2 decimals): groups of three, that many decimals, a leading
//   '-' for negative values ("-1,234"), "-0" for a negative float that rounds to zero.
// - The empty pattern: the general format, as .NET's ToString(): integers in plain decimal,
//   floating-point values with the shortest digits that read back to the same value, switching
//   to exponent notation ("1E+21", "1E-05") where .NET does.
//
// Rounding, as .NET does it:
// - Integers are formatted exactly, whatever their type (no pass through double).
// - Custom patterns: a double is first rounded to 15 significant digits and a float (kept as
//   float, not widened) to 7, then those decimal digits are rounded half away from zero to the
//   pattern's decimals. So 2.5 with "0" is "3", 0.25 with "0.0" is "0.3", and 2.35f with "0.0"
//   is "2.4" although the float lies just below 2.35.
// - "N": the exact binary value is rounded to the nearest, ties to even (2.5 with "N0" is "2",
//   3.5 is "4"); only values exactly halfway are affected.
//
// Separators: every entry point without a NumberFormat argument uses the current number
// format, which is the invariant one (',' groups, '.' decimal point) until SetCurrentNumberFormat
// changes it for the whole process; the overloads taking a NumberFormat use that one. Groups are
// always three digits. NaN and infinities print as "NaN", "Infinity" and "-Infinity".
//
// Not supported, reported to the log once per pattern: exponent notation in custom patterns
// ("0.0E+0": the 'E' is printed as text), sections (';': only the first section is used), and
// standard formats other than "N" (the value is printed in the general format).
//
// Composite formats ("{0}", "{0:#,0}", "{0,5:0.0}", "{0,-5}", "{{" and "}}" for braces): the
// alignment pads with spaces to that many characters (code points, where .NET counts UTF-16
// units), on the left when positive, on the right when negative. Text arguments are used as
// they are, whatever the pattern, in FormatNumber too. A malformed item (unclosed '{', a
// lone '}', a missing or out-of-range index) is logged once per problem and left in the result
// exactly as written, so the rest of the text still shows and the fault is visible on screen.
//
// Threads: the current format is guarded, so formatting may run on any thread and
// SetCurrentNumberFormat affects calls that start after it. A bad pattern is reported through
// the engine log, which is main-thread only, so worker threads must use well-formed patterns.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

struct NumberFormat {
  std::string groupSeparator = ",";  // empty: no grouping
  std::string decimalSeparator = ".";
};

const NumberFormat& InvariantNumberFormat();
NumberFormat CurrentNumberFormat();
void SetCurrentNumberFormat(NumberFormat format);

template <typename T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
    !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
    !std::same_as<T, char32_t>;

// One value to format. Text is viewed, not copied: build arguments only as call parameters.
class FormatArgument {
 public:
  using Value = std::variant<std::int64_t, std::uint64_t, float, double, std::string_view>;

  template <FormattableInteger T>
  FormatArgument(T value) {
    if constexpr (std::is_signed_v<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  FormatArgument(float value) : value_(value) {}
  FormatArgument(double value) : value_(value) {}
  FormatArgument(std::string_view text) : value_(text) {}
  FormatArgument(const char* text) : value_(std::string_view(text)) {}
  FormatArgument(const std::string& text) : value_(std::string_view(text)) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

std::string FormatNumber(const FormatArgument& value, std::string_view pattern);
std::string FormatNumber(const FormatArgument& value, std::string_view pattern,
                         const NumberFormat& format);

std::string FormatCompositeArguments(const NumberFormat& format, std::string_view composite,
                                     std::span<const FormatArgument> arguments);

template <typename... Args>
std::string FormatComposite(const NumberFormat& format, std::string_view composite,
                            const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
  return FormatCompositeArguments(format, composite, arguments);
}

template <typename... Args>
std::string FormatComposite(std::string_view composite, const Args&... args) {
  return FormatComposite(CurrentNumberFormat(), composite, args...);
}

}  // namespace engine
