/*
 * Writes variant values as SQL literals. Numbers are written as text and booleans as 1 or 0. Dates
 * go through a CONVERT call, and text is single-quoted, while null, empty text and unknown types
 * become NULL.
 */
#include "vex/lib/sql_literal.h"

#include "vex/lib/date_format.h"

namespace vex::lib {
namespace {

// Doubles each single quote inside the text, so O'Brien becomes 'O''Brien'.
std::string QuotedSql(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    if (c == '\'') result += '\'';
    result += c;
  }
  return result + "'";
}

}  // namespace

std::string DateToSQL(const Variant& value, std::string_view pattern) {
  if (value.IsNull()) return "NULL";
  // The text is formatted with the given pattern and handed to CONVERT with style 120. The leading
  // space lets the literal follow a keyword directly.
  return " CONVERT(DATETIME, '" + FormatDateTime(pattern, VarToDateTime(value)) + "', 120)";
}

std::string VarToSQL(const Variant& value, std::uint8_t options) {
  switch (value.Type()) {
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Double:
      return VarToStr(value);
    case VarType::Date:
      return DateToSQL(value);
    case VarType::Text: {
      const std::string& text = *value.Get<std::string>();
      // Empty text is stored as NULL, not as ''.
      if (text.empty()) return "NULL";
      // With kSqlTextUnquoted set, the text is inserted exactly as given, without quoting or
      // doubling.
      return (options & kSqlTextUnquoted) ? text : QuotedSql(text);
    }
    case VarType::Boolean:
      return *value.Get<bool>() ? "1" : "0";
    case VarType::Null:
      break;
  }
  return "NULL";
}

}  // namespace vex::lib
