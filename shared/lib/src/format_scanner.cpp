/*
 * Scans a data text by a sscanf-style format. Sscanf takes one token at a time from
 * NextFormatToken, skips white space in the data before every token except %c, and takes the
 * longest run of characters the token accepts, up to its width. Literal tokens must match exactly;
 * conversions turn the field into an int64, a double or text, and each assigned value is stored
 * into the next caller target of the matching kind. The result counts stored values, and the scan
 * stops at the first mismatch.
 */
#include "vex/lib/format_scanner.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "format_token.h"
#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

using Converted = std::variant<std::int64_t, double, std::string_view>;

// Currency holds its value times 10,000, so "12" is stored as 120000.
constexpr std::int64_t kCurrencyScale = 10000;

template <class T>
std::optional<Converted> Widened(const std::optional<T>& value) {
  if (!value) return std::nullopt;
  return Converted{static_cast<std::int64_t>(*value)};
}

std::optional<Converted> Money(std::string_view field) {
  const auto units = ParseInt64(field);
  // The bounds are tested before multiplying, so a value whose product would leave the int64 range
  // is refused instead of overflowing.
  if (!units || *units > std::numeric_limits<std::int64_t>::max() / kCurrencyScale ||
      *units < std::numeric_limits<std::int64_t>::min() / kCurrencyScale) {
    return std::nullopt;
  }
  return Converted{*units * kCurrencyScale};
}

std::optional<Converted> Hex(std::string_view field) {
  if (field.starts_with("0x") || field.starts_with("0X")) field.remove_prefix(2);
  return Widened(ParseInt32("$" + std::string(field)));
}

std::optional<Converted> Convert(ConversionKind kind, std::string_view field) {
  switch (kind) {
    case ConversionKind::Integer:
    case ConversionKind::ShortInteger:
    case ConversionKind::Pointer:
      return Widened(ParseInt32(field));
    case ConversionKind::Int64:
    case ConversionKind::Unsigned:
      return Widened(ParseInt64(field));
    case ConversionKind::Float:
      if (auto value = ParseDouble(field)) return Converted{*value};
      return std::nullopt;
    case ConversionKind::Money:
      return Money(field);
    case ConversionKind::Hex:
      return Hex(field);
    // Any other kind keeps the field itself as text.
    default:
      return Converted{field};
  }
}

template <class T>
T Target(const ScanTarget& target, const FormatToken& token, std::size_t index) {
  // The target must hold exactly the pointer or buffer type that the conversion writes; otherwise
  // the error names the 1-based target.
  if (const T* held = std::get_if<T>(&target)) return *held;
  throw std::invalid_argument("Scan target " + std::to_string(index + 1) + " does not suit the conversion " +
                              std::string(token.text));
}

void Store(const ScanTarget& target, const FormatToken& token, std::size_t index, const Converted& value) {
  const auto integer = [&value] { return std::get<std::int64_t>(value); };
  switch (token.kind) {
    case ConversionKind::Character: {
      const std::span<char> buffer = Target<std::span<char>>(target, token, index);
      const std::string_view field = std::get<std::string_view>(value);
      // The field is cut to the buffer's size and no terminator is added.
      std::copy_n(field.begin(), std::min(field.size(), buffer.size()), buffer.begin());
      break;
    }
    case ConversionKind::Integer:
    case ConversionKind::Hex:
    case ConversionKind::Pointer:
      *Target<std::int32_t*>(target, token, index) = static_cast<std::int32_t>(integer());
      break;
    case ConversionKind::ShortInteger: {
      std::int16_t* shortTarget = Target<std::int16_t*>(target, token, index);
      // An out-of-range short value leaves the target unchanged but still counts as stored.
      if (integer() >= std::numeric_limits<std::int16_t>::min() && integer() <= std::numeric_limits<std::int16_t>::max()) {
        *shortTarget = static_cast<std::int16_t>(integer());
      }
      break;
    }
    case ConversionKind::Int64:
      *Target<std::int64_t*>(target, token, index) = integer();
      break;
    case ConversionKind::Unsigned:
      *Target<std::uint32_t*>(target, token, index) = static_cast<std::uint32_t>(integer());
      break;
    case ConversionKind::Float:
      *Target<double*>(target, token, index) = std::get<double>(value);
      break;
    case ConversionKind::Money:
      Target<Currency*>(target, token, index)->scaled = integer();
      break;
    default:
      *Target<std::string*>(target, token, index) = std::string(std::get<std::string_view>(value));
      break;
  }
}

void SkipWhiteSpace(std::string_view data, std::size_t& position) {
  while (position < data.size() && IsScanWhiteSpace(data[position])) ++position;
}

}  // namespace

int Sscanf(std::string_view data, std::string_view format, std::span<const ScanTarget> targets) {
  int count = 0;
  std::size_t nextTarget = 0;
  std::size_t at = 0;
  for (std::size_t position = 0; position < format.size();) {
    FormatToken token;
    try {
      token = NextFormatToken(format, position);
    } catch (const ScanError&) {
      // The count stored so far is returned, so targets already written keep their values.
      return count;  // a malformed format ends the scan quietly
    }
    // %c skips no white space, so it can read a blank.
    if (token.kind != ConversionKind::Character) SkipWhiteSpace(data, at);
    // Once the data is used up, the remaining tokens are passed over without reading anything, and
    // literals after that point are not checked.
    if (token.kind == ConversionKind::WhiteSpace || at >= data.size()) continue;  // nothing to read, or missing

    // Without a width %c reads one character and every other token reads without limit.
    const std::size_t limit =
        token.width.value_or(token.kind == ConversionKind::Character ? 1 : std::numeric_limits<std::size_t>::max());
    const std::size_t start = at;
    while (at < data.size() && at - start < limit && token.accepted.test(static_cast<unsigned char>(data[at]))) ++at;
    const std::string_view field = data.substr(start, at - start);

    if (token.kind == ConversionKind::Literal || token.kind == ConversionKind::Percent) {
      if (field != token.text) return count;
      continue;
    }
    const std::optional<Converted> value = Convert(token.kind, field);
    // A field its conversion cannot read stops the scan with the count so far.
    if (!value) return count;
    // A token with assign off still has to convert, but it stores nothing and does not count.
    if (!token.assign) continue;
    // Having too few targets raises an error rather than ending the scan quietly.
    if (nextTarget >= targets.size()) throw ScanError("Insufficent pointers for format specifiers!");
    Store(targets[nextTarget], token, nextTarget, *value);
    ++nextTarget;
    ++count;
  }
  return count;
}

}  // namespace vex::lib
