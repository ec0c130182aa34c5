// The escaped-text form that lets a multi-line setting stand on one ini line: "[", "]", "=",
// "%", the double quote, LF, CR and NUL become "%" and their two upper-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace vex {

std::string EncodeSettingText(std::string_view text);

// Only the escapes of those eight characters are decoded; any other "%" stays as it is.
std::string DecodeSettingText(std::string_view text);

}  // namespace vex
