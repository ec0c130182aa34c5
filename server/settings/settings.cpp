#include "server/settings/settings.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "server/settings/ini_file.h"
#include "server/settings/server_paths.h"

namespace vex {
namespace {

constexpr std::string_view kSection = "Settings";

IniFile SettingsIni() { return IniFile(SettingsFilePath()); }

std::optional<int> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  // Eight hexadecimal digits carry a 32-bit pattern, as "0xFFFFFFFF" for -1.
  if (base == 16 && value > INT32_MAX && value <= UINT32_MAX) value -= (1LL << 32);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string SettingsFilePath() { return AppPath() + "settings.ini"; }

std::string ReadSettingString(std::string_view name, std::string_view fallback) {
  auto value = SettingsIni().Read(kSection, name);
  return value ? std::move(*value) : std::string(fallback);
}

int ReadSettingInteger(std::string_view name, int fallback) {
  const auto value = SettingsIni().Read(kSection, name);
  if (!value) return fallback;
  return ParseInteger(*value).value_or(fallback);
}

bool ReadSettingBool(std::string_view name, bool fallback) {
  return ReadSettingInteger(name, fallback ? 1 : 0) != 0;
}

void WriteSettingString(std::string_view name, std::string_view value) {
  SettingsIni().Write(kSection, name, value);
}

void WriteSettingInteger(std::string_view name, int value) {
  WriteSettingString(name, std::to_string(value));
}

void WriteSettingBool(std::string_view name, bool value) {
  WriteSettingString(name, value ? "1" : "0");
}

}  // namespace vex
