// Locale-free number texts for statement parameters and messages.
#pragma once

#include <charconv>
#include <string>

namespace vex::data {

// Shortest text that reads back as the same double.
inline std::string FormatDouble(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

}  // namespace vex::data
