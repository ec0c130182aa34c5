// Conversions the software walk applies to registry data. They stand in for the shared helper
// library's routines of the same names until it provides them; nothing else here uses them.
#pragma once

#include <string>
#include <string_view>

namespace vex::sysinfo {

// The Windows Installer packed form of a product code "{8-4-4-4-12}", read by character
// positions only: the first three groups reversed, then each digit pair of the last two swapped.
std::string packedProductCode(std::string_view productCode);

// "yyyymmdd" forming a valid date (year 1 to 9999) becomes "yyyy-mm-dd"; anything else empty.
std::string formatInstallDate(std::string_view text);

}  // namespace vex::sysinfo
