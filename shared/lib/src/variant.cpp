/*
 * Converts a Variant, a std::variant over null, 32- and 64-bit integers, double, bool, DateTime
 * and text, into a type code, text, a 32-bit integer or a DateTime. Every conversion is a
 * std::visit with one lambda per alternative, joined by the Overloaded helper. A conversion that
 * cannot be made throws ConversionError.
 */
#include "vex/lib/variant.h"

#include <cmath>
#include <limits>

#include "vex/lib/date_format.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::lib {
namespace {

// Merges several lambdas into one callable, so std::visit picks the lambda whose parameter matches
// the held alternative.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for clang, which does not deduce an aggregate's arguments (the fuzz build).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Under the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
std::int32_t RoundToInt(double value) {
  const double rounded = std::nearbyint(value);
  // Written as a negated range test so that NaN, which fails both comparisons, also throws. For
  // example, 2147483647.6 rounds to 2147483648, which is above the maximum.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw ConversionError("Value " + FormatDouble(value) + " is outside the integer range");
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

// Maps the held alternative to its VarType code; null maps to VarType::Null.
VarType Variant::Type() const {
  return std::visit(Overloaded{
                        [](std::monostate) { return VarType::Null; },
                        [](std::int32_t) { return VarType::Integer; },
                        [](std::int64_t) { return VarType::Int64; },
                        [](double) { return VarType::Double; },
                        [](bool) { return VarType::Boolean; },
                        [](DateTime) { return VarType::Date; },
                        [](const std::string&) { return VarType::Text; },
                    },
                    value_);
}

// Null gives empty text, bool gives "True" or "False", and text is returned unchanged.
std::string VarToStr(const Variant& value) {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string(); },
                        [](std::int32_t v) { return std::to_string(v); },
                        [](std::int64_t v) { return std::to_string(v); },
                        [](double v) { return FormatDouble(v); },
                        [](bool v) { return std::string(v ? "True" : "False"); },
                        [](DateTime v) {
                          // A value with no time part prints only its date. For example, midnight
                          // on 2004-11-26 gives "2004-11-26" and not "2004-11-26 00:00:00".
                          return FormatDateTime(TimeOfDay(v) == 0 ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn:ss", v);
                        },
                        [](const std::string& v) { return v; },
                    },
                    value.Value());
}

// Null, empty text and text made only of what Trim strips all count as blank.
bool VarIsBlank(const Variant& value) { return Trim(VarToStr(value)).empty(); }

// Null gives 0 and bool gives 0 or 1. Int64, double and date values are rounded and range-checked
// by RoundToInt, and text goes through StrToInt.
std::int32_t VarToInt(const Variant& value) {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::int32_t{0}; },
                        [](std::int32_t v) { return v; },
                        [](std::int64_t v) { return RoundToInt(static_cast<double>(v)); },
                        [](double v) { return RoundToInt(v); },
                        [](bool v) { return std::int32_t{v ? 1 : 0}; },
                        [](DateTime v) { return RoundToInt(v.value); },
                        [](const std::string& v) { return StrToInt(v); },
                    },
                    value.Value());
}

// Numbers are taken directly as the DateTime's day value. Null, bool and text reach the generic
// lambda, which throws with the numeric type code.
DateTime VarToDateTime(const Variant& value) {
  return std::visit(Overloaded{
                        [](std::int32_t v) { return DateTime{static_cast<double>(v)}; },
                        [](std::int64_t v) { return DateTime{static_cast<double>(v)}; },
                        [](double v) { return DateTime{v}; },
                        [](DateTime v) { return v; },
                        [&value](const auto&) -> DateTime {
                          throw ConversionError("Could not convert variant of type " +
                                                std::to_string(static_cast<int>(value.Type())) + " into type Date");
                        },
                    },
                    value.Value());
}

}  // namespace vex::lib
