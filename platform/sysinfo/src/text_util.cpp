/*
 * Text helpers over string views. Each line that SplitLines returns points into the caller's text,
 * so it stays valid only while that text lives.
 */
#include "text_util.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "vex/lib/text.h"

namespace vex::sysinfo {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // When no line end is left, the rest is the last line. "a\nb\n" gives "a" and "b", because the
    // loop stops as soon as the text is empty.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

bool LessIgnoreCase::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return lib::UpperAscii(x) < lib::UpperAscii(y);
  });
}

std::optional<std::int64_t> ParseHex(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Emptiness is tested after the prefix is removed, so a bare "0x" is refused. The end test
  // refuses trailing text: "12g" parses 12 but stops before the g.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string HexDigits(std::uint32_t value, int digits) {
  char text[16];
  // The width comes from `digits`, and 16 bytes hold all eight digits of any 32-bit value.
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}

}  // namespace vex::sysinfo
