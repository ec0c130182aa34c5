/*
 * Each reader and writer opens a new IniFile on the settings path, so every call goes to the file
 * under the current AppPath() snapshot. Integers and booleans are stored as decimal text and
 * date-times in kDateTimeFormat. Enciphered values use a key that is itself a setting in the same
 * section and are written as hexadecimal.
 */
#include "server/settings/settings.h"

#include <span>

#include "server/settings/ini_file.h"
#include "server/settings/server_paths.h"
#include "server/settings/setting_keys.h"
#include "vex/lib/credential_cipher.h"
#include "vex/lib/date_format.h"
#include "vex/lib/hex.h"
#include "vex/lib/number_text.h"

namespace vex {
namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kDateTimeFormat = "yyyy-mm-dd hh:nn";

// A new object per call keeps no copy between calls, and its path follows whichever snapshot the
// latest LoadServerPaths or SetAppPath left.
IniFile SettingsIni() { return IniFile(SettingsFilePath()); }

std::string SettingsCipherKey() {
  // The key is read from this same file, and lib::CipherKeys supplies the default. Its length is
  // checked here, before any ciphering starts.
  auto key = ReadSettingString(setting::kSettingsCipherKey, lib::CipherKeys{}.settingsKey);
  if (key.size() != lib::kCipherKeySize)
    throw lib::CredentialError("The setting \"" + std::string(setting::kSettingsCipherKey) +
                               "\" must have 8 characters");
  return key;
}

}  // namespace

// Before any paths are loaded, AppPath() is empty and this becomes the relative name
// "settings.ini".
std::string SettingsFilePath() { return AppPath() + "settings.ini"; }

std::string ReadSettingString(std::string_view name, std::string_view fallback) {
  auto value = SettingsIni().Read(kSection, name);
  return value ? std::move(*value) : std::string(fallback);
}

int ReadSettingInteger(std::string_view name, int fallback) {
  const auto value = SettingsIni().Read(kSection, name);
  if (!value) return fallback;
  // A key that is present but does not parse also gives fallback.
  return lib::ParseInt32(*value).value_or(fallback);
}

bool ReadSettingBool(std::string_view name, bool fallback) {
  // The fallback is passed as 1 or 0 so that a missing or unparsable value returns it unchanged;
  // "2" reads as true.
  return ReadSettingInteger(name, fallback ? 1 : 0) != 0;
}

lib::DateTime ReadSettingDateTime(std::string_view name, lib::DateTime fallback) {
  // A missing key yields the fallback formatted as text and then parsed back, which is why the
  // result loses the fallback's seconds.
  const auto text =
      ReadSettingString(name, lib::FormatDateTime(kDateTimeFormat, fallback));
  try {
    return lib::ParseDateTimeByFormat(text, kDateTimeFormat);
  } catch (const lib::ConversionError&) {
    return fallback;
  }
}

// Stored as an ini binary value: each character of the 64-digit stored form as two hexadecimal
// digits.
std::string ReadSettingEncrypted(std::string_view name, std::string_view fallback) {
  // An empty fallback makes a missing key and an empty value look the same, and both return the
  // caller's fallback.
  const auto binary = ReadSettingString(name, "");
  if (binary.empty()) return std::string(fallback);
  // The key is fetched only once a value exists, so a bad key raises no error for a setting that
  // is absent.
  const auto key = SettingsCipherKey();
  // Two hexadecimal digits make one byte, so the byte count is half the digit count.
  const auto bytes = lib::HexToBytes(binary, binary.size() / 2);
  try {
    return lib::DecipherCredential(std::string(bytes.begin(), bytes.end()), key);
  } catch (const lib::CredentialError&) {
    return {};  // the key was checked above: this is a value that does not decipher
  }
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

void WriteSettingDateTime(std::string_view name, lib::DateTime value) {
  WriteSettingString(name, lib::FormatDateTime(kDateTimeFormat, value));
}

void WriteSettingEncrypted(std::string_view name, std::string_view value) {
  // Enciphering happens before the write, so a value it rejects leaves the file untouched.
  const auto stored = lib::EncipherCredential(value, SettingsCipherKey());
  // The bytes are written as hexadecimal, so the ini line holds only hex digits whatever bytes the
  // cipher produces.
  WriteSettingString(name, lib::BytesToHex(std::span(
                               reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size())));
}

}  // namespace vex
