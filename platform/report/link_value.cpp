/*
 * Converts a master row's cell into the text a detail view's column of a given kind will accept as
 * a bound link value; text that does not read as that kind gives no value. Integers are rewritten
 * as their plain digits and booleans as "t" or "f", while numbers, dates and binary values are
 * checked and passed on trimmed. The parsing helpers consume a string_view from its front and
 * answer false or none at the first character that does not fit.
 */
#include "platform/report/link_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "vex/lib/date_format.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::report {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Digits, at least one, taken from the front of `text`.
std::string_view TakeDigits(std::string_view& text) {
  // The result is empty when the text does not start with a digit; callers test for that.
  const auto end = std::find_if_not(text.begin(), text.end(), IsDigit);
  const std::string_view digits = text.substr(0, static_cast<std::size_t>(end - text.begin()));
  text.remove_prefix(digits.size());
  return digits;
}

// A number in decimal notation ("10000", "-7", "10000.0", "1e4") whose value is an integer of 64
// bits, as that integer's digits.
std::optional<std::string> IntegerText(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string digits(TakeDigits(text));
  // An exponent moves the point: "1.5e3" gives digits "15" with point 1, then point 4.
  long point = static_cast<long>(digits.size());  // where the point stands among the digits
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    digits += TakeDigits(text);
  }
  if (digits.empty()) return std::nullopt;
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    const bool below = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const std::string_view power = TakeDigits(text);
    int exponent = 0;
    if (power.empty() || std::from_chars(power.data(), power.data() + power.size(), exponent).ec != std::errc())
      return std::nullopt;
    point += below ? -exponent : exponent;
  }
  if (!text.empty()) return std::nullopt;
  const auto first = digits.find_first_not_of('0');
  // All zeros, with any sign and a valid exponent, give "0", so "-0.0" is "0".
  if (first == std::string::npos) return "0";
  // Dropping leading zeros moves the point with them: "0.05e2" has digits "005" and point 3, which
  // become "5" and point 1.
  digits.erase(0, first);
  point -= static_cast<long>(first);
  // A nonzero digit after the point is a fraction; more than 19 before it is beyond 64 bits.
  if (point <= 0 || point > 19) return std::nullopt;
  const auto whole = static_cast<std::size_t>(point);
  // Digits past the point must all be zeros; the rest is padded or cut to exactly the whole part,
  // so "1e4" (digits "1", point 5) gives "10000" and "10000.0" is cut to "10000".
  if (whole < digits.size() && digits.find_first_not_of('0', whole) != std::string::npos) return std::nullopt;
  digits.resize(whole, '0');
  const std::string integer = (negative ? "-" : "") + digits;
  // Nineteen digits can still exceed 64 bits, as with 9999999999999999999, which from_chars
  // refuses.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(integer.data(), integer.data() + integer.size(), value);
  if (error != std::errc()) return std::nullopt;
  return integer;
}

std::optional<std::string> BooleanText(std::string_view text) {
  static constexpr std::string_view kTrue[] = {"t", "true", "y", "yes", "on", "1"};
  static constexpr std::string_view kFalse[] = {"f", "false", "n", "no", "off", "0"};
  auto among = [&](const auto& words) {
    return std::any_of(std::begin(words), std::end(words), [&](std::string_view w) { return lib::SameText(w, text); });
  };
  if (among(kTrue)) return "t";
  if (among(kFalse)) return "f";
  return std::nullopt;
}

// Two digits from the front of `text`, at most `high`.
bool TakeTwoDigits(std::string_view& text, int high) {
  if (text.size() < 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return false;
  const int value = (text[0] - '0') * 10 + (text[1] - '0');
  text.remove_prefix(2);
  // The two digits are consumed even when over the limit; callers stop on false anyway.
  return value <= high;
}

// "yyyy-mm-dd", then optionally a time "hh:mm[:ss[.fff]]" and a zone "+hh[:mm]", as the database
// writes dates and times.
bool IsDateText(std::string_view text) {
  // Separators are checked by position first, then the ten characters are parsed as yyyy-mm-dd and
  // a ConversionError refuses them.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  try {
    lib::ParseDateTimeByFormat(text.substr(0, 10), "yyyy-mm-dd");
  } catch (const lib::ConversionError&) {
    return false;
  }
  text.remove_prefix(10);
  if (text.empty()) return true;
  if (text.front() != ' ' && text.front() != 'T') return false;
  text.remove_prefix(1);
  // Hours go up to 23, minutes and seconds up to 59 and zone hours up to 15, so "2024-03-15
  // 10:00:00.5+02:00" passes.
  if (!TakeTwoDigits(text, 23) || text.empty() || text.front() != ':') return false;
  text.remove_prefix(1);
  if (!TakeTwoDigits(text, 59)) return false;
  if (!text.empty() && text.front() == ':') {
    text.remove_prefix(1);
    if (!TakeTwoDigits(text, 59)) return false;
    if (!text.empty() && text.front() == '.') {
      text.remove_prefix(1);
      if (TakeDigits(text).empty()) return false;
    }
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
    if (!TakeTwoDigits(text, 15)) return false;
    if (!text.empty() && text.front() == ':') {
      text.remove_prefix(1);
      if (!TakeTwoDigits(text, 59)) return false;
    }
  }
  return text.empty();
}

// "\x" and pairs of hexadecimal digits, as the database writes binary values.
bool IsBinaryText(std::string_view text) {
  // The prefix plus two characters per byte keeps the size even, as in "\xff00".
  return text.starts_with("\\x") && text.size() % 2 == 0 && std::all_of(text.begin() + 2, text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

}  // namespace

Cell LinkValue(const Cell& master, ValueKind detail) {
  if (!master) return std::nullopt;
  // Every kind except text is checked and answered in this trimmed form.
  const std::string_view text = lib::Trim(*master);
  switch (detail) {
    case ValueKind::kText:
      // Text goes through as it stands, untrimmed.
      return master;
    case ValueKind::kInteger:
      return IntegerText(text);
    case ValueKind::kNumber:
      // A number keeps its own spelling once ParseDouble accepts it.
      if (lib::ParseDouble(text)) return std::string(text);
      return std::nullopt;
    case ValueKind::kBoolean:
      return BooleanText(text);
    case ValueKind::kDate:
    case ValueKind::kDateTime:
      if (IsDateText(text)) return std::string(text);
      return std::nullopt;
    case ValueKind::kBinary:
      if (IsBinaryText(text)) return std::string(text);
      return std::nullopt;
  }
  // Reached only for a kind value outside the enumerators.
  return std::nullopt;
}

}  // namespace vex::report
