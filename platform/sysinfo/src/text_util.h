// Text helpers the shared library does not have: line splitting, a case-blind ordering and
// hexadecimal numbers as sysfs writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::sysinfo {

// The lines of a text, without their line ends; a final line end starts no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Orders names as the registry lists them: ASCII letters without regard to case.
struct LessIgnoreCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Hexadecimal digits with or without "0x" ("0x8086", "046d"); no value for anything else.
std::optional<std::int64_t> ParseHex(std::string_view text);

// Upper-case hexadecimal digits of a value, padded with zeros to at least `digits`.
std::string HexDigits(std::uint32_t value, int digits);

}  // namespace vex::sysinfo
