// Locale-free number text: "." is always the decimal separator, whatever the user's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vex::lib {

// A text that does not convert to the value asked for.
class ConversionError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// The shortest text that reads back as the same double ("1.2346", "0.1", "1e+20").
std::string FormatDouble(double value);
// The same digits in plain decimal notation, never with an exponent ("0.0001", "114").
std::string FormatFixed(double value);
// Integer digits, after an optional "-", grouped by thousands with ",": "12,034", "-1,000".
std::string WithThousands(std::string digits);

// Integer text as the system has always read it: an optional sign, then decimal digits, or "$" or
// "0x" followed by hexadecimal digits. Hexadecimal values fill the bit pattern of the result, so
// "$FFFFFFFF" is -1 as a 32-bit integer. Empty when the text does not convert or does not fit.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// An optional sign, digits with an optional "." and an optional exponent; no blanks, no "inf".
std::optional<double> ParseDouble(std::string_view text);

// The same conversions, raising ConversionError with the offending text.
std::int32_t StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
double StrToFloat(std::string_view text);

}  // namespace vex::lib
