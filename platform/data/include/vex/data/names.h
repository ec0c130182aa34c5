// Name handling shared by the data layer: dataset, field, parameter and entry names are matched
// without regard to ASCII case, and only plain identifiers ever enter generated SQL text.
#pragma once

#include <string>
#include <string_view>

namespace vex::data {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// An ASCII digit, whatever the locale.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits and "_", not beginning with a digit (ASCII only).
bool IsPlainIdentifier(std::string_view text);

// Removes leading and trailing characters with codes up to 32.
std::string_view TrimBlanks(std::string_view text);

// Text as an SQL string literal: single quotes, inner quotes doubled.
std::string QuoteLiteral(std::string_view text);

}  // namespace vex::data
