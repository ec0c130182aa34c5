// Readers and writers of section "Settings" of AppPath() + "settings.ini". Every call sees the
// file as it is on disk, so a value written by one call is read by the next. Values that do not
// parse read as the caller's default; writers throw IniWriteError when the file cannot be
// written and std::invalid_argument for a value an ini line cannot hold.
#pragma once

#include <string>
#include <string_view>

#include "vex/lib/date_time.h"

namespace vex {

std::string SettingsFilePath();

std::string ReadSettingString(std::string_view name, std::string_view fallback);
// Decimal, or hexadecimal after "0x" or "$"; anything else, or a value outside 32 bits, is
// fallback.
int ReadSettingInteger(std::string_view name, int fallback);
// Read as an integer, any value but 0 meaning true.
bool ReadSettingBool(std::string_view name, bool fallback);
// "yyyy-mm-dd hh:nn"; a missing key gives fallback cut to the minute, a value that does not
// parse gives fallback unchanged.
lib::DateTime ReadSettingDateTime(std::string_view name, lib::DateTime fallback);
// The deciphered value of a ciphered setting: fallback when the value is missing or empty, the
// empty text when it does not decipher. Throws lib::CredentialError when the setting
// "Settings Cipher Key" is not 8 characters.
std::string ReadSettingEncrypted(std::string_view name, std::string_view fallback);

void WriteSettingString(std::string_view name, std::string_view value);
void WriteSettingInteger(std::string_view name, int value);
void WriteSettingBool(std::string_view name, bool value);
void WriteSettingDateTime(std::string_view name, lib::DateTime value);
// Throws lib::CredentialError for a value longer than the credential block (32 bytes) rather
// than storing a cut one.
void WriteSettingEncrypted(std::string_view name, std::string_view value);

}  // namespace vex
