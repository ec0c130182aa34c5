// SQL literals of values, in the form the client writes into filter values and the server's
// filter reader takes back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vex/lib/variant.h"

namespace vex::lib {

// "NULL" for Null; otherwise " CONVERT(DATETIME, '<date-time>', 120)" with the leading blank, the
// date-time written by FormatDateTime with the pattern (fixed separators, to the second by default).
std::string DateToSQL(const Variant& value, std::string_view pattern = "yyyy-mm-dd hh:nn:ss");

enum SqlLiteralOptions : std::uint8_t {
  kSqlTextUnquoted = 2,  // texts as they are, not as string literals
};

// Numbers locale-free, date-times by DateToSQL, texts as string literals with quotes doubled ("NULL"
// for the empty text), Booleans "1"/"0", Null "NULL".
std::string VarToSQL(const Variant& value, std::uint8_t options = 0);

}  // namespace vex::lib
