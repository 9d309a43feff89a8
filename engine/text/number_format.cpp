/*
 * Turns integers, floats, doubles and text into display strings, using .NET-style number patterns
 * and composite formats such as "{0,6:0.00}". FormatCompositeArguments copies literal text, has
 * ParseItem read each item and sends the argument through FormatNumber and AppendAligned. Numbers
 * become a NumberSource, and FormatSource picks the general, standard "N" or custom path. All
 * three paths lay out DecimalDigits, a digit string with a scale, so placing digits needs no
 * arithmetic on the binary value. The current NumberFormat and the set of reported warnings are
 * shared between threads, each behind its own mutex.
 */
#include "engine/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Significant digits a custom pattern sees before its own rounding, as in .NET.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// The general format keeps plain notation up to this many integer digits.
constexpr int kDoubleGeneralDigits = 17;
constexpr int kFloatGeneralDigits = 9;
constexpr int kDefaultNumberDecimals = 2;
// Also sizes the buffer in FixedDigits: 309 integer digits, a point and 99 decimals need 409
// characters, and 419 are reserved.
constexpr int kMaxNumberDecimals = 99;
constexpr std::size_t kMaxCompositeValue = 999'999;  // largest index or alignment accepted
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

struct CurrentFormatState {
  std::mutex mutex;
  NumberFormat format;
};

// A function-local static is built on first use, and C++ makes that thread-safe, so the state is
// ready even for callers that run during static initialisation.
CurrentFormatState& CurrentState() {
  static CurrentFormatState state;
  return state;
}

// Patterns are constants formatted every frame: one line per distinct fault keeps the log
// readable. Past the cap every message is logged again rather than remembered without bound.
void WarnOnce(const std::string& message) {
  constexpr std::size_t kMaxRemembered = 256;
  static std::mutex mutex;
  static std::unordered_set<std::string> reported;
  {
    std::lock_guard lock(mutex);
    // The size test comes first, so nothing more is inserted once the set is full. Below the cap,
    // a failed insert means the message was already logged.
    if (reported.size() < kMaxRemembered && !reported.insert(message).second) return;
  }
  // Logged after the lock is released, so slow logging does not hold up other threads that warn.
  LogWarning(message);
}

void WarnPattern(std::string_view pattern, std::string_view problem) {
  WarnOnce("number pattern \"" + std::string(pattern) + "\": " + std::string(problem));
}

// value = 0.d1d2d3... x 10^scale; no leading or trailing zero digits, empty for zero.
struct DecimalDigits {
  std::string digits{};
  // 123.45 is "12345" with scale 3, 1200 is "12" with scale 4, and 0.05 is "5" with scale -1. A
  // positive scale is the count of integer digits.
  int scale = 0;
  bool negative = false;
  bool isInteger = false;  // integers have no negative zero

  int Length() const { return static_cast<int>(digits.size()); }

  // Digit at 10^power, '0' where the number has none.
  char DigitAt(int power) const {
    // For 123.45, power 0 gives index 2, the '3', and power -1 gives index 3, the '4'. Powers
    // outside the stored digits fall through to '0', which restores the zeros that Normalise
    // strips.
    const int index = scale - 1 - power;
    return index >= 0 && index < Length() ? digits[index] : '0';
  }

  bool HasFraction() const { return Length() > std::max(scale, 0); }
};

// Restores the DecimalDigits invariant. "0.0120" arrives as "00120" with scale 1; dropping two
// leading zeros gives scale -1, and dropping the trailing zero gives "12", which is 0.12 x 10^-1.
void Normalise(DecimalDigits& number) {
  const std::size_t firstNonZero = number.digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    number.digits.clear();
    number.scale = 0;
    return;
  }
  number.digits.erase(0, firstNonZero);
  number.scale -= static_cast<int>(firstNonZero);
  // Trailing zeros lie to the right of the leading digit, so removing them leaves the scale alone.
  // The search cannot fail here because a non-zero digit was found above.
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

// From "123.45" (the point optional), as std::to_chars writes fixed notation.
DecimalDigits FromPlain(std::string_view text, bool negative, bool isInteger) {
  DecimalDigits number{.negative = negative, .isInteger = isInteger};
  const std::size_t point = text.find('.');
  number.digits = std::string(text.substr(0, point));
  // Must be read before the fraction digits are appended, since it counts the integer digits only.
  number.scale = number.Length();
  if (point != std::string_view::npos) number.digits += text.substr(point + 1);
  Normalise(number);
  return number;
}

// From "1.2345e+06", as std::to_chars writes scientific notation.
DecimalDigits FromScientific(std::string_view text, bool negative) {
  const std::size_t e = text.find('e');
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  // std::from_chars rejects a leading '+'; left in place, it would make the parse fail and the
  // exponent stay 0.
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  DecimalDigits number = FromPlain(text.substr(0, e), negative, false);
  // The mantissa "1.2345" has scale 1, so an exponent of 6 gives scale 7: 0.12345 x 10^7.
  number.scale += exponent;
  return number;
}

// A 64-bit magnitude has at most 20 digits, so the buffer suffices and the conversion result needs
// no error check.
DecimalDigits FromInteger(std::uint64_t magnitude, bool negative) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  return FromPlain(std::string_view(buffer.data(), result.ptr - buffer.data()), negative, true);
}

// The value's significant digits, correctly rounded (ties to even) to `count` digits, or the
// shortest digits that read back to the same value when `count` is 0.
template <typename Float>
DecimalDigits SignificantDigits(Float value, int count) {
  const bool negative = std::signbit(value);
  // Zero yields no digits but keeps its sign bit, so -0.0 can still print a minus.
  if (value == 0) return DecimalDigits{.negative = negative};
  std::array<char, 64> buffer{};
  const Float magnitude = std::fabs(value);
  // Scientific notation writes one digit before the point, so `count` significant digits need a
  // precision of count - 1.
  const auto result = count > 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                magnitude, std::chars_format::scientific, count - 1)
                                : std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                magnitude, std::chars_format::scientific);
  return FromScientific(std::string_view(buffer.data(), result.ptr - buffer.data()), negative);
}

// The exact value rounded to `decimals` places, ties to even.
template <typename Float>
DecimalDigits FixedDigits(Float value, int decimals) {
  // The longest double has 309 integer digits; decimals are capped by the caller.
  std::array<char, 320 + kMaxNumberDecimals> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::fixed, decimals);
  return FromPlain(std::string_view(buffer.data(), result.ptr - buffer.data()), std::signbit(value),
                   false);
}

// Keeps the first `keep` digits, rounding half away from zero on the decimal digits.
void RoundHalfUp(DecimalDigits& number, int keep) {
  // Fewer digits than asked for means there is nothing to round; missing places are filled with
  // zeros when the number is written.
  if (keep >= number.Length()) return;
  // The first digit lies more than one place below the last kept one, so the value is under a
  // tenth of that unit and becomes zero. The scale is left stale, and FormatCustom resets it.
  if (keep < 0) {
    number.digits.clear();
    return;
  }
  const bool up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (!up) {
    // Cutting can expose trailing zeros ("1003" kept to 3 is "100", then "1") or leave no digits
    // at all.
    Normalise(number);
    return;
  }
  while (!number.digits.empty() && number.digits.back() == '9') number.digits.pop_back();
  // Nines that carry become trailing zeros and are dropped. If none remain, the carry goes past
  // the front: 9.99 kept to 2 digits becomes "1" with scale 2, which is 10. With keep 0, 0.05
  // becomes 0.1 in the same way.
  if (number.digits.empty()) {
    number.digits = "1";
    ++number.scale;
  } else {
    ++number.digits.back();
  }
}

void AppendGrouped(std::string& out, const DecimalDigits& number, int highestPower,
                   const std::string& groupSeparator) {
  for (int power = highestPower; power >= 0; --power) {
    out += number.DigitAt(power);
    // Groups are counted from the units, so 1234567 gets a separator after powers 6 and 3.
    if (power > 0 && power % 3 == 0) out += groupSeparator;
  }
}

// `kind` decides which value field counts. `negative` and `magnitude` serve integers; for the
// floating kinds the sign is read from the value itself, which also covers -0.0 and -Infinity.
struct NumberSource {
  enum class Kind { Integer, Single, Double };
  Kind kind = Kind::Integer;
  bool negative = false;
  std::uint64_t magnitude = 0;
  float single = 0;
  double dbl = 0;

  bool IsFinite() const {
    return kind == Kind::Integer ||
           (kind == Kind::Single ? std::isfinite(single) : std::isfinite(dbl));
  }
  bool IsNaN() const {
    return kind == Kind::Single ? std::isnan(single) : kind == Kind::Double && std::isnan(dbl);
  }
};

NumberSource FromInteger64(std::int64_t value) {
  // Negating through unsigned keeps INT64_MIN exact.
  const auto bits = static_cast<std::uint64_t>(value);
  return {.negative = value < 0, .magnitude = value < 0 ? 0 - bits : bits};
}

// Integers ignore the digit counts and keep all their digits, so a long id is not cut to 15 digits
// by a custom pattern.
DecimalDigits SignificantDigits(const NumberSource& source, int doubleCount, int floatCount) {
  switch (source.kind) {
    case NumberSource::Kind::Integer: return FromInteger(source.magnitude, source.negative);
    case NumberSource::Kind::Single: return SignificantDigits(source.single, floatCount);
    case NumberSource::Kind::Double: return SignificantDigits(source.dbl, doubleCount);
  }
  return {};
}

std::string NonFiniteText(const NumberSource& source) {
  // NaN is tested first because it can carry a sign bit, which must not show.
  if (source.IsNaN()) return "NaN";
  const bool negative = source.kind == NumberSource::Kind::Single ? std::signbit(source.single)
                                                                  : std::signbit(source.dbl);
  return negative ? "-Infinity" : "Infinity";
}

// Writes the shortest digits that read back to the same value, without grouping. Integers stay in
// plain notation at any size; floating values switch to an exponent when very large or very small.
std::string FormatGeneral(const NumberSource& source, const NumberFormat& format) {
  if (source.kind == NumberSource::Kind::Integer) {
    const DecimalDigits number = FromInteger(source.magnitude, source.negative);
    std::string out = number.negative ? "-" : "";
    if (number.scale <= 0) return out + "0";
    for (int power = number.scale - 1; power >= 0; --power) out += number.DigitAt(power);
    return out;
  }
  const DecimalDigits number = SignificantDigits(source, 0, 0);
  const int plainLimit =
      std::max(number.Length(), source.kind == NumberSource::Kind::Single ? kFloatGeneralDigits
                                                                          : kDoubleGeneralDigits);
  std::string out = number.negative ? "-" : "";
  // For a double, 1e20 has scale 21, above the limit of 17, and prints as "1E+20". 0.0001 has
  // scale -3 and stays plain, while 0.00001 has scale -4 and becomes "1E-05".
  if (!number.digits.empty() && (number.scale > plainLimit || number.scale < -3)) {
    out += number.digits[0];
    if (number.Length() > 1) out += format.decimalSeparator + number.digits.substr(1);
    // The scale puts the point before the first digit, but this notation prints one digit ahead of
    // it, so the exponent is one lower.
    const int exponent = number.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    if (exponentDigits.size() < 2) out += '0';
    return out + exponentDigits;
  }
  if (number.scale > 0) {
    for (int power = number.scale - 1; power >= 0; --power) out += number.DigitAt(power);
  } else {
    out += '0';
  }
  if (number.HasFraction()) {
    out += format.decimalSeparator;
    // Zeros between the point and the first digit: 0.05 has scale -1, so one zero goes before the
    // "5". Above 1 none are added, and the digits start after the integer part.
    out.append(std::max(-number.scale, 0), '0');
    out += number.digits.substr(std::max(number.scale, 0));
  }
  return out;
}

// Rounding happens in FixedDigits on the exact binary value with ties to even, so 2.5 with no
// decimals gives "2", whereas the custom pattern "0" gives "3". Integers are just padded with
// zeros.
std::string FormatStandardNumber(const NumberSource& source, int decimals,
                                 const NumberFormat& format) {
  DecimalDigits number;
  switch (source.kind) {
    case NumberSource::Kind::Integer:
      number = FromInteger(source.magnitude, source.negative);
      break;
    case NumberSource::Kind::Single: number = FixedDigits(source.single, decimals); break;
    case NumberSource::Kind::Double: number = FixedDigits(source.dbl, decimals); break;
  }
  // The sign outlives rounding to zero: -0.001 with two decimals prints "-0.00".
  std::string out = number.negative ? "-" : "";
  if (number.scale > 0) {
    AppendGrouped(out, number, number.scale - 1, format.groupSeparator);
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += format.decimalSeparator;
    for (int place = 1; place <= decimals; ++place) out += number.DigitAt(-place);
  }
  return out;
}

enum class TokenKind { Placeholder, DecimalPoint, Comma, Percent, PerMille, Literal };

// `text` does not own its characters, so the pattern must outlive the tokens. FormatCustom keeps
// both for the length of one call.
struct Token {
  TokenKind kind = TokenKind::Literal;
  char placeholder = 0;     // '#' or '0'
  std::string_view text{};  // literal text, a view into the pattern
};

// Length of a character judged from its first byte, so that one literal token holds a whole
// character. A stray continuation byte counts as 1, and a sequence cut short is clamped by substr
// in the caller.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// `next` is the position after the 'E'. True for "E0", "E+0" and "E-0"; an 'e' in ordinary text
// draws no warning.
bool StartsExponent(std::string_view pattern, std::size_t next) {
  if (next < pattern.size() && pattern[next] == '0') return true;
  return next + 1 < pattern.size() && (pattern[next] == '+' || pattern[next] == '-') &&
         pattern[next + 1] == '0';
}

// Splits the pattern from left to right. Quoted and escaped characters become literals, so "'#'0"
// shows a '#' before the digits instead of making a second placeholder.
std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const char c = pattern[pos];
    if (c == '#' || c == '0') {
      tokens.push_back({.kind = TokenKind::Placeholder, .placeholder = c});
      ++pos;
    } else if (c == '.') {
      tokens.push_back({.kind = TokenKind::DecimalPoint});
      ++pos;
    } else if (c == ',') {
      tokens.push_back({.kind = TokenKind::Comma});
      ++pos;
    } else if (c == '%') {
      tokens.push_back({.kind = TokenKind::Percent});
      ++pos;
    } else if (pattern.substr(pos, kPerMille.size()) == kPerMille) {
      tokens.push_back({.kind = TokenKind::PerMille});
      pos += kPerMille.size();
    } else if (c == '\'' || c == '"') {
      // An unclosed quote runs to the end of the pattern.
      const std::size_t close = pattern.find(c, pos + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      tokens.push_back({.text = pattern.substr(pos + 1, end - pos - 1)});
      pos = close == std::string_view::npos ? end : close + 1;
    } else if (c == '\\') {
      ++pos;
      // A backslash at the very end has nothing to escape and is dropped.
      if (pos >= pattern.size()) break;
      const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(pattern[pos]));
      tokens.push_back({.text = pattern.substr(pos, length)});
      pos += length;
    } else if (c == ';') {
      WarnPattern(pattern, "sections (';') are not supported; only the first section is used");
      // Leaves the while loop, so everything from the ';' onwards is ignored.
      break;
    } else {
      if ((c == 'E' || c == 'e') && StartsExponent(pattern, pos + 1)) {
        WarnPattern(pattern, "exponent notation is not supported; the 'E' is shown as text");
      }
      const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(c));
      tokens.push_back({.text = pattern.substr(pos, length)});
      pos += length;
    }
  }
  return tokens;
}

struct CustomLayout {
  int integerPlaceholders = 0;
  int minIntegerDigits = 0;  // placeholders from the first '0' to the point
  int fractionPlaceholders = 0;
  int minFractionDigits = 0;  // placeholders from the point to the last '0'
  bool grouping = false;
  int decimalShift = 0;  // +2 per '%', +3 per per-mille sign, -3 per scaling comma
};

// Counts placeholders in one pass before any output, because a comma's meaning and the place value
// of an integer placeholder depend on what follows them. In "#,##0,," the first comma groups and
// the last two divide by a million, so 1234567890 prints as 1,235 when ',' is the group separator.
CustomLayout Measure(const std::vector<Token>& tokens) {
  CustomLayout layout;
  int placeholders = 0;
  int pointAt = -1;
  int firstZero = -1;
  int lastZeroEnd = 0;
  int commaAt = -1;  // placeholders before the latest run of integer-part commas
  int commaRun = 0;
  for (const Token& token : tokens) {
    switch (token.kind) {
      case TokenKind::Placeholder:
        if (token.placeholder == '0') {
          if (firstZero < 0) firstZero = placeholders;
          lastZeroEnd = placeholders + 1;
        }
        ++placeholders;
        break;
      case TokenKind::DecimalPoint:
        if (pointAt < 0) pointAt = placeholders;
        break;
      case TokenKind::Comma:
        // Commas before the first placeholder or after the point have no effect.
        if (placeholders == 0 || pointAt >= 0) break;
        // No placeholder since the last comma means the same run continues.
        if (commaAt == placeholders) {
          ++commaRun;
          break;
        }
        // An earlier run followed by more placeholders cannot touch the point, so it was a
        // grouping one.
        if (commaAt >= 0) layout.grouping = true;
        commaAt = placeholders;
        commaRun = 1;
        break;
      case TokenKind::Percent: layout.decimalShift += 2; break;
      case TokenKind::PerMille: layout.decimalShift += 3; break;
      case TokenKind::Literal: break;
    }
  }
  // Without a point, all placeholders belong to the integer part.
  if (pointAt < 0) pointAt = placeholders;
  // Commas right before the point scale the value; any other comma groups.
  if (commaAt >= 0) {
    if (commaAt == pointAt) {
      layout.decimalShift -= 3 * commaRun;
    } else {
      layout.grouping = true;
    }
  }
  layout.integerPlaceholders = pointAt;
  layout.fractionPlaceholders = placeholders - pointAt;
  // For "#0#" the first '0' is at 1 and the point at 3, so two digits are forced, including the
  // '#' after the '0'.
  layout.minIntegerDigits = firstZero >= 0 && firstZero < pointAt ? pointAt - firstZero : 0;
  layout.minFractionDigits = std::max(lastZeroEnd - pointAt, 0);
  return layout;
}

// Works in two steps: first the number is scaled and rounded to what the pattern can show, then
// the tokens are walked again and each placeholder takes its digit.
std::string FormatCustom(const NumberSource& source, std::string_view pattern,
                         const NumberFormat& format) {
  const std::vector<Token> tokens = Tokenize(pattern);
  const CustomLayout layout = Measure(tokens);
  DecimalDigits number = SignificantDigits(source, kDoubleCustomDigits, kFloatCustomDigits);
  // Zero is skipped so that its scale stays 0 whatever the shift.
  if (!number.digits.empty()) {
    // Percent signs and scaling commas only move the point: 0.256 with "0.0%" goes from scale 0 to
    // 2, and 2 + 1 = 3 digits are kept, giving 25.6%.
    number.scale += layout.decimalShift;
    RoundHalfUp(number, number.scale + layout.fractionPlaceholders);
  }
  if (number.digits.empty()) {
    // Rounding may have removed every digit and left a negative scale, which would make '#' places
    // after the point print zeros.
    number.scale = 0;
    // An integer scaled down to nothing, such as -4 with "0,", prints "0" and not "-0".
    if (number.isInteger) number.negative = false;
  }

  const bool grouping = layout.grouping && !format.groupSeparator.empty();
  std::string body;
  auto appendInteger = [&](int power) {
    body += number.DigitAt(power);
    if (grouping && power > 0 && power % 3 == 0) body += format.groupSeparator;
  };
  // Integer digits beyond the placeholders all go where the first placeholder (or the point) is.
  bool overflowWritten = false;
  // With "0-0", 1234 gives "123-4": powers 3 and 2 go out before the first placeholder, which then
  // takes power 1. The call at the decimal point serves patterns such as ".00" that have no
  // integer placeholder.
  auto appendOverflow = [&] {
    if (overflowWritten) return;
    overflowWritten = true;
    for (int power = number.scale - 1; power >= layout.integerPlaceholders; --power) {
      appendInteger(power);
    }
  };

  int integerIndex = 0;
  int fractionPlace = 0;
  bool pointSeen = false;
  for (const Token& token : tokens) {
    switch (token.kind) {
      case TokenKind::Placeholder:
        if (!pointSeen) {
          appendOverflow();
          const int power = layout.integerPlaceholders - 1 - integerIndex++;
          // A place prints if the number reaches it or a '0' forces it: 7 with "#00" skips power
          // 2, pads power 1 and gives "07".
          if (power < number.scale || power < layout.minIntegerDigits) appendInteger(power);
        } else {
          ++fractionPlace;
          // Index of this decimal place in the digits. For 0.05, place 1 gives -1, a zero ahead of
          // the first digit, and place 2 gives 0, the '5'.
          const int index = number.scale - 1 + fractionPlace;
          if (index < number.Length()) {
            body += index < 0 ? '0' : number.digits[index];
          } else if (fractionPlace <= layout.minFractionDigits) {
            body += '0';
          }
        }
        break;
      case TokenKind::DecimalPoint:
        if (pointSeen) break;
        appendOverflow();
        pointSeen = true;
        // The separator appears just when a decimal will follow: 5 with "0.##" gives "5", with
        // "0.0#" it gives "5.0".
        if (layout.minFractionDigits > 0 ||
            (layout.fractionPlaceholders > 0 && number.HasFraction())) {
          body += format.decimalSeparator;
        }
        break;
      case TokenKind::Comma: break;
      case TokenKind::Percent: body += '%'; break;
      case TokenKind::PerMille: body += kPerMille; break;
      case TokenKind::Literal: body += token.text; break;
    }
  }
  // A zero that prints nothing stays empty rather than becoming a lone minus sign.
  if (number.negative && (number.scale != 0 || !body.empty())) body.insert(0, "-");
  return body;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A standard format is one letter and an optional precision; -1 when the precision is absent.
struct StandardFormat {
  char letter = 0;
  int precision = -1;
};

// Accepts a letter followed by nothing but digits. This claims patterns such as "x0" as well,
// which then never reach FormatCustom and get the fallback in FormatSource.
bool ParseStandard(std::string_view pattern, StandardFormat& standard) {
  if (pattern.empty() || !IsAsciiLetter(pattern[0])) return false;
  const std::string_view digits = pattern.substr(1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  standard.letter = pattern[0];
  if (!digits.empty()) {
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), standard.precision);
    // On overflow from_chars leaves the precision at -1, which would read as absent; a value above
    // the maximum sends it to the fallback instead.
    if (result.ec != std::errc()) standard.precision = kMaxNumberDecimals + 1;
  }
  return true;
}

std::string FormatSource(const NumberSource& source, std::string_view pattern,
                         const NumberFormat& format) {
  // Must come first, since the digit conversions expect finite text and "inf" has no digits to
  // parse.
  if (!source.IsFinite()) return NonFiniteText(source);
  if (pattern.empty()) return FormatGeneral(source, format);
  StandardFormat standard;
  if (!ParseStandard(pattern, standard)) return FormatCustom(source, pattern, format);
  const int decimals = standard.precision < 0 ? kDefaultNumberDecimals : standard.precision;
  if ((standard.letter == 'N' || standard.letter == 'n') && decimals <= kMaxNumberDecimals) {
    return FormatStandardNumber(source, decimals, format);
  }
  WarnPattern(pattern,
              "only the standard format \"N\" (precision up to 99) is supported; the value "
              "is shown in the general format");
  return FormatGeneral(source, format);
}

// Visitor for std::visit with one overload per argument type. It holds a view and a reference, so
// it must not outlive the call that builds it. Text ignores the pattern.
struct ArgumentFormatter {
  std::string_view pattern;
  const NumberFormat& format;

  std::string operator()(std::int64_t value) const {
    return FormatSource(FromInteger64(value), pattern, format);
  }
  std::string operator()(std::uint64_t value) const {
    return FormatSource({.magnitude = value}, pattern, format);
  }
  std::string operator()(float value) const {
    return FormatSource({.kind = NumberSource::Kind::Single, .single = value}, pattern, format);
  }
  std::string operator()(double value) const {
    return FormatSource({.kind = NumberSource::Kind::Double, .dbl = value}, pattern, format);
  }
  std::string operator()(std::string_view text) const { return std::string(text); }
};

struct CompositeItem {
  std::size_t index = 0;
  long alignment = 0;
  std::string_view pattern;
  std::size_t end = 0;       // one past the closing '}'
  std::string_view problem;  // empty when the item is well formed
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number at `pos`; false when there is none or it exceeds kMaxCompositeValue.
bool ReadCompositeNumber(std::string_view text, std::size_t& pos, std::size_t& value) {
  if (pos >= text.size() || !IsDigit(text[pos])) return false;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    value = value * 10 + static_cast<std::size_t>(text[pos++] - '0');
    // Checking after each digit keeps the value small enough that the next multiplication cannot
    // overflow, however long the digit run is.
    if (value > kMaxCompositeValue) return false;
  }
  return true;
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Parses the item whose '{' is at `start`: {index[,alignment][:pattern]}.
CompositeItem ParseItem(std::string_view composite, std::size_t start) {
  CompositeItem item;
  // A bad item ends at its '}' or before the next '{', so a good item after it still formats.
  auto fail = [&](std::string_view problem) {
    const std::size_t next = composite.find_first_of("{}", start + 1);
    if (next == std::string_view::npos) {
      item.end = composite.size();
    } else {
      // In "{0:a{1}" the first item fails and ends before the second '{', so "{0:a" is shown as
      // written and "{1}" is still formatted. The end lies past `start` in every case, which keeps
      // the caller's loop moving.
      item.end = composite[next] == '}' ? next + 1 : next;
    }
    item.problem = problem;
    return item;
  };
  if (composite.find('}', start + 1) == std::string_view::npos) return fail("unclosed '{'");
  std::size_t pos = start + 1;
  if (!ReadCompositeNumber(composite, pos, item.index))
    return fail("missing or too large argument index");
  SkipSpaces(composite, pos);
  if (pos < composite.size() && composite[pos] == ',') {
    ++pos;
    SkipSpaces(composite, pos);
    // A minus sign means the text is left-aligned, with the padding after it.
    const bool left = pos < composite.size() && composite[pos] == '-';
    if (left) ++pos;
    std::size_t width = 0;
    if (!ReadCompositeNumber(composite, pos, width)) return fail("missing or too large alignment");
    item.alignment = left ? -static_cast<long>(width) : static_cast<long>(width);
    SkipSpaces(composite, pos);
  }
  if (pos < composite.size() && composite[pos] == ':') {
    const std::size_t patternStart = ++pos;
    // The pattern runs to the first '}', even one inside quotes, so an item's pattern cannot
    // contain a brace.
    while (pos < composite.size() && composite[pos] != '}') {
      if (composite[pos] == '{') return fail("'{' inside an item's pattern");
      ++pos;
    }
    item.pattern = composite.substr(patternStart, pos - patternStart);
  }
  if (pos >= composite.size()) return fail("unclosed '{'");
  if (composite[pos] != '}') return fail("unexpected character in an item");
  item.end = pos + 1;
  return item;
}

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter takes one column
// when padding.
std::size_t CodePointCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The alignment is a minimum width: "12" with 6 gets four spaces in front, with -6 four behind,
// and longer text is left whole.
void AppendAligned(std::string& out, const std::string& text, long alignment) {
  const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
  const std::size_t length = CodePointCount(text);
  const std::size_t padding = width > length ? width - length : 0;
  if (alignment > 0) out.append(padding, ' ');
  out += text;
  if (alignment < 0) out.append(padding, ' ');
}

void WarnComposite(std::string_view composite, std::string_view problem, std::size_t offset) {
  WarnOnce("composite format \"" + std::string(composite) + "\": " + std::string(problem) +
           " at offset " + std::to_string(offset) + "; it is shown as written");
}

}  // namespace

const NumberFormat& InvariantNumberFormat() {
  static const NumberFormat invariant;
  return invariant;
}

// Returns a copy made under the lock, so a later SetCurrentNumberFormat cannot change it while the
// caller is formatting.
NumberFormat CurrentNumberFormat() {
  CurrentFormatState& state = CurrentState();
  std::lock_guard lock(state.mutex);
  return state.format;
}

void SetCurrentNumberFormat(NumberFormat format) {
  CurrentFormatState& state = CurrentState();
  std::lock_guard lock(state.mutex);
  state.format = std::move(format);
}

std::string FormatNumber(const FormatArgument& value, std::string_view pattern) {
  return FormatNumber(value, pattern, CurrentNumberFormat());
}

std::string FormatNumber(const FormatArgument& value, std::string_view pattern,
                         const NumberFormat& format) {
  return std::visit(ArgumentFormatter{pattern, format}, value.value());
}

// Scans left to right and takes doubled braces in pairs, so "{{{0}}}" gives the value inside
// single braces. Faults never stop the scan: the faulty part is logged and copied through.
std::string FormatCompositeArguments(const NumberFormat& format, std::string_view composite,
                                     std::span<const FormatArgument> arguments) {
  std::string out;
  std::size_t pos = 0;
  while (pos < composite.size()) {
    const char c = composite[pos];
    const bool doubled = pos + 1 < composite.size() && composite[pos + 1] == c;
    if (c == '}') {
      if (!doubled) WarnComposite(composite, "unmatched '}'", pos);
      out += '}';
      pos += doubled ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out += c;
      ++pos;
      continue;
    }
    if (doubled) {
      out += '{';
      pos += 2;
      continue;
    }
    const CompositeItem item = ParseItem(composite, pos);
    std::string_view problem = item.problem;
    // Declared outside the branch because `problem` is only a view of it and is still read by the
    // warning below.
    std::string outOfRange;
    if (problem.empty() && item.index >= arguments.size()) {
      outOfRange = "argument index " + std::to_string(item.index) + " with " +
                   std::to_string(arguments.size()) + " argument(s)";
      problem = outOfRange;
    }
    if (!problem.empty()) {
      WarnComposite(composite, problem, pos);
      out += composite.substr(pos, item.end - pos);
    } else {
      // The whole string uses the one format passed in, so a change of the current format cannot
      // mix separators within a line.
      AppendAligned(out, FormatNumber(arguments[item.index], item.pattern, format), item.alignment);
    }
    pos = item.end;
  }
  return out;
}

}  // namespace engine
