// IPv4 addresses as dotted text and as the 32-bit numbers in which network ranges are stored:
// first octet in the most significant byte, so addresses from 128.0.0.0 up are negative.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vex::lib {

std::string IPToStr(std::int32_t address);

// Four decimal parts of 0 to 255 separated by ".", and nothing but white space after them.
std::optional<std::array<int, 4>> ParseDottedIP(std::string_view text);

std::optional<std::int32_t> StrToIP(std::string_view text);

}  // namespace vex::lib
