// Readers and writers of section "Settings" of AppPath() + "settings.ini". Every call sees the
// file as it is on disk, so a value written by one call is read by the next. Values that do not
// parse read as the caller's default; writers throw IniWriteError when the file cannot be
// written and std::invalid_argument for a value an ini line cannot hold.
#pragma once

#include <string>
#include <string_view>

namespace vex {

std::string SettingsFilePath();

std::string ReadSettingString(std::string_view name, std::string_view fallback);
// Decimal, or hexadecimal after "0x"; anything else, or a value outside 32 bits, is fallback.
int ReadSettingInteger(std::string_view name, int fallback);
// Read as an integer, any value but 0 meaning true.
bool ReadSettingBool(std::string_view name, bool fallback);

void WriteSettingString(std::string_view name, std::string_view value);
void WriteSettingInteger(std::string_view name, int value);
void WriteSettingBool(std::string_view name, bool value);

}  // namespace vex
