// Comparison of protocol names (paths, header names, interface names) without regard to
// ASCII case.
#pragma once

#include <algorithm>
#include <string_view>

namespace vex::host {

inline bool equal_ignoring_case(std::string_view a, std::string_view b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](unsigned char x, unsigned char y) { return lower(x) == lower(y); });
}

}  // namespace vex::host
