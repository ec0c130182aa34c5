// Small text helpers: ASCII case folding, trimming and locale-free number parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::sysinfo {

std::string_view trim(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Finds `needle` in `text` ignoring case; npos when absent.
std::size_t findIgnoreCase(std::string_view text, std::string_view needle);

// The lines of a text, without their line ends; a final line end starts no empty line.
std::vector<std::string_view> splitLines(std::string_view text);

struct LessIgnoreCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// The whole (trimmed) text as a number in the given base; a "0x" prefix is allowed in base 16.
std::optional<std::int64_t> parseInteger(std::string_view text, int base = 10);

}  // namespace vex::sysinfo
