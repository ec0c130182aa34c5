/*
 * Converts texts to variants, giving Null for empty input, and compares variants either as trimmed
 * texts or by numeric value. As a result, an integer, a double and a date-time holding the same
 * number compare equal.
 */
#include "server/support/variant_conversions.h"

#include <optional>

#include "vex/lib/date_format.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex {
namespace {

// The value as a number when it is one (date-times being numbers of days), else nullopt.
std::optional<long double> NumberOf(const lib::Variant& value) {
  if (const auto* v = value.Get<std::int32_t>()) return *v;
  if (const auto* v = value.Get<std::int64_t>()) return *v;
  if (const auto* v = value.Get<double>()) return *v;
  if (const auto* v = value.Get<lib::DateTime>()) return v->value;
  return std::nullopt;
}

}  // namespace

bool SameVarValue(const lib::Variant& value1, const lib::Variant& value2, lib::VarType varType) {
  if (varType == lib::VarType::Text)
    return lib::SameTrimmedText(lib::VarToStr(value1), lib::VarToStr(value2));
  // An int32 5 and a double 5.0 both become 5 and are equal. A text or Null gives nullopt, and
  // then the pair falls back to the variant's own equality.
  const auto number1 = NumberOf(value1);
  const auto number2 = NumberOf(value2);
  if (number1 && number2) return *number1 == *number2;
  return value1 == value2;
}

lib::Variant StrToVarDateTime(std::string_view text, std::string_view format) {
  // The text is trimmed before this check, so a text of blanks is Null rather than being handed to
  // the parser.
  if (lib::Trim(text).empty()) return {};
  return lib::ParseDateTimeByFormat(text, format);
}

lib::Variant StrToVarBool(std::string_view text) {
  // Only the empty text is Null here. A text of blanks passes this check, trims to empty and gives
  // False.
  if (text.empty()) return {};
  const auto word = lib::UpperAscii(lib::Trim(text));
  return word == "1" || word == "TRUE" || word == "YES";
}

lib::Variant StrToVarFloat(std::string_view text) {
  // This tests for emptiness before any trimming, so a text of blanks reaches StrToFloat; the same
  // holds for the two integer conversions below.
  if (text.empty()) return {};
  return lib::StrToFloat(text);
}

lib::Variant StrToVarInt(std::string_view text) {
  if (text.empty()) return {};
  return lib::StrToInt(text);
}

lib::Variant StrToVarInt64(std::string_view text) {
  if (text.empty()) return {};
  return lib::StrToInt64(text);
}

lib::Variant TrimVariant(const lib::Variant& value) {
  if (const auto* text = value.Get<std::string>()) return lib::Variant(lib::Trim(*text));
  return value;
}

}  // namespace vex
