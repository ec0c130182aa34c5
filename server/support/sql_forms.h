// SQL literal forms beyond the shared library's VarToSQL and DateToSQL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vex/lib/variant.h"

namespace vex {

std::string BoolToSQL(bool value);

// "NULL" for Null, else " CONVERT(DATETIME, 'yyyy-mm-dd hh:nn', 120)", the date-time to the
// minute with fixed separators. Raises lib::ConversionError for a value that is no date-time.
std::string DateToSQLMinutes(const lib::Variant& value);

enum SqlValueConditionKind : std::uint8_t {
  kSqlValueOnly = 0,
  kSqlEquals = 1,
  kSqlNotEquals = 2,
};
enum SqlValueConditionOptions : std::uint8_t {
  kSqlQuoteValue = 1,  // write the value as a string literal
};

// The value, or a comparison with it (" = v", " <> v"); an empty value gives "NULL", "IS NULL"
// and "IS NOT NULL". Other kinds give the empty text.
std::string SQLValueCondition(std::string_view value, std::uint8_t kind, std::uint8_t options);

}  // namespace vex
