/*
 * Writes booleans as 1 or 0, date-times to the minute through the shared DateToSQL, and a value or
 * a comparison with it, where an empty value turns into a NULL test.
 */
#include "server/support/sql_forms.h"

#include "vex/lib/sql_literal.h"

namespace vex {

std::string BoolToSQL(bool value) { return value ? "1" : "0"; }

std::string DateToSQLMinutes(const lib::Variant& value) {
  return lib::DateToSQL(value, "yyyy-mm-dd hh:nn");
}

std::string SQLValueCondition(std::string_view value, std::uint8_t kind, std::uint8_t options) {
  if (value.empty()) {
    switch (kind) {
      case kSqlValueOnly: return "NULL";
      case kSqlEquals: return "IS NULL";
      case kSqlNotEquals: return "IS NOT NULL";
      default: return {};
    }
  }
  // Only with kSqlQuoteValue does the value go through VarToSQL as a string literal, so O'Neil
  // becomes 'O''Neil'; without it the text is written as given.
  const std::string literal = (options & kSqlQuoteValue) ? lib::VarToSQL(lib::Variant(value))
                                                         : std::string(value);
  switch (kind) {
    case kSqlValueOnly: return literal;
    case kSqlEquals: return " = " + literal;
    case kSqlNotEquals: return " <> " + literal;
    default: return {};
  }
}

}  // namespace vex
