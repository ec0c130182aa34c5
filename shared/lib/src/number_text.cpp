/*
 * Converts numbers to text and back with std::charconv, so the results do not depend on the
 * locale. The parsers take one optional sign, and for integers a "$", "0x" or "0X" hexadecimal
 * prefix. They answer std::nullopt for empty, partial or out-of-range input. The StrTo functions
 * wrap the parsers and throw ConversionError with the quoted text instead.
 */
#include "vex/lib/number_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace vex::lib {
namespace {

struct Signed {
  bool negative = false;
  std::string_view rest;
};

// Strips at most one sign, so "--5" leaves "-5" for the digit parser, which rejects it.
Signed SplitSign(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    return {text.front() == '-', text.substr(1)};
  }
  return {false, text};
}

// The text must be strictly longer than the prefix, so a bare "$" or "0x" is left in place and
// then fails as digits.
bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
  if (text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix) {
    text.remove_prefix(prefix.size());
    return true;
  }
  return false;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
  using Unsigned = std::make_unsigned_t<Int>;
  auto [negative, digits] = SplitSign(text);
  // The prefix is looked for after the sign, so "-$10" is accepted and "$-10" is not.
  const bool hex = ConsumePrefix(digits, "$") || ConsumePrefix(digits, "0x") || ConsumePrefix(digits, "0X");
  if (digits.empty()) return std::nullopt;
  Unsigned magnitude = 0;
  // Parsing into the unsigned type means from_chars rejects any second sign and reports values
  // wider than the type as out of range.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (hex) {
    // Hexadecimal digits give the bit pattern, so the sign bit is no overflow.
    const Int value = static_cast<Int>(magnitude);
    // Hexadecimal is taken as a bit pattern of the type's width: for int32 "$FFFFFFFF" gives -1,
    // and "-$1" also gives -1.
    return negative ? static_cast<Int>(Unsigned{0} - magnitude) : value;
  }
  // The negative limit is one larger than the positive one. For int32, "-2147483648" parses and
  // "2147483648" gives nullopt.
  const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1u : 0u);
  if (magnitude > limit) return std::nullopt;
  return negative ? static_cast<Int>(Unsigned{0} - magnitude) : static_cast<Int>(magnitude);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// Writes the shortest text that reads back as the same double. If to_chars fails, the result is an
// empty string.
std::string FormatDouble(double value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

std::string FormatFixed(double value) {
  // Room for the largest double written out in full.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, error == std::errc() ? end : buffer);
}

// Inserts a comma every three digits counting from the right, and never directly after a leading
// minus. For "1234567", commas go in at index 4 and then index 1, giving "1,234,567"; "-123" is
// left unchanged.
std::string WithThousands(std::string digits) {
  const std::size_t start = digits.starts_with('-') ? 1 : 0;
  for (auto i = static_cast<long>(digits.size()) - 3; i > static_cast<long>(start); i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

// from_chars for doubles accepts no leading '+', so the sign is split off first and applied after
// parsing. A second sign fails the first-character check.
std::optional<double> ParseDouble(std::string_view text) {
  auto [negative, number] = SplitSign(text);
  // from_chars would also take "inf" and "nan"; a number starts with a digit or the point.
  if (number.empty() || !(number.front() == '.' || (number.front() >= '0' && number.front() <= '9'))) {
    return std::nullopt;
  }
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return negative ? -value : value;
}

// Each StrTo function gives the same parse result as its Parse counterpart, but turns nullopt into
// a ConversionError that names the offending text in single quotes.
std::int32_t StrToInt(std::string_view text) {
  if (auto value = ParseInt32(text)) return *value;
  throw ConversionError(Quoted(text) + " is not a valid integer value");
}

std::int64_t StrToInt64(std::string_view text) {
  if (auto value = ParseInt64(text)) return *value;
  throw ConversionError(Quoted(text) + " is not a valid integer value");
}

double StrToFloat(std::string_view text) {
  if (auto value = ParseDouble(text)) return *value;
  throw ConversionError(Quoted(text) + " is not a valid floating point value");
}

}  // namespace vex::lib
