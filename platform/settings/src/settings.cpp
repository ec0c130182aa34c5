/*
 * Reads and writes typed values in the "Settings" section of settings.ini in the current AppPath,
 * through IniFile. Reads return the fallback when a key is missing or its text does not convert.
 * Encrypted values are enciphered with a key that may itself be a setting, then stored as hex
 * text.
 */
#include "vex/settings/settings.h"

#include <span>

#include "vex/lib/credential_cipher.h"
#include "vex/lib/date_format.h"
#include "vex/lib/hex.h"
#include "vex/lib/number_text.h"
#include "vex/settings/ini_document.h"
#include "vex/settings/server_paths.h"
#include "vex/settings/setting_keys.h"

namespace vex {
namespace {

constexpr std::string_view kSection = "Settings";
// The same pattern writes and parses dates. A missing key yields the fallback as it survives
// formatting and parsing with this pattern.
constexpr std::string_view kDateTimeFormat = "yyyy-mm-dd hh:nn";

}  // namespace

// The path is built on each call from the snapshot, so a later LoadServerPaths or SetAppPath
// changes which file is used.
SettingsFile ProgramSettings() { return SettingsFile(AppPath() + "settings.ini"); }

// The key itself can be overridden in the settings. A key of the wrong length throws, so no value
// is enciphered or deciphered with it.
std::string SettingsFile::CipherKey() const {
  auto key = ReadString(setting::kSettingsCipherKey, lib::CipherKeys{}.settingsKey);
  if (key.size() != lib::kCipherKeySize)
    throw lib::CredentialError("The setting \"" + std::string(setting::kSettingsCipherKey) +
                               "\" must have 8 characters");
  return key;
}

std::string SettingsFile::ReadString(std::string_view name, std::string_view fallback) const {
  auto value = file_.Read(kSection, name);
  return value ? std::move(*value) : std::string(fallback);
}

int SettingsFile::ReadInteger(std::string_view name, int fallback) const {
  const auto value = file_.Read(kSection, name);
  if (!value) return fallback;
  // Text that is not a 32-bit integer, such as "abc", gives the fallback, the same as a missing
  // key.
  return lib::ParseInt32(*value).value_or(fallback);
}

bool SettingsFile::ReadBool(std::string_view name, bool fallback) const {
  // Any nonzero integer, "2" say, reads as true. Text that does not parse gives the fallback.
  return ReadInteger(name, fallback ? 1 : 0) != 0;
}

lib::DateTime SettingsFile::ReadDateTime(std::string_view name, lib::DateTime fallback) const {
  const auto text = ReadString(name, lib::FormatDateTime(kDateTimeFormat, fallback));
  try {
    return lib::ParseDateTimeByFormat(text, kDateTimeFormat);
  } catch (const lib::ConversionError&) {
    return fallback;
  }
}

// Stored as an ini binary value: each character of the 64-digit stored form as two hexadecimal
// digits.
std::string SettingsFile::ReadEncrypted(std::string_view name, std::string_view fallback) const {
  const auto binary = ReadString(name, "");
  // A missing or empty value returns the fallback without deciphering, so the key is not checked
  // then.
  if (binary.empty()) return std::string(fallback);
  const auto key = CipherKey();
  const auto bytes = lib::HexToBytes(binary, binary.size() / 2);
  try {
    return lib::DecipherCredential(std::string(bytes.begin(), bytes.end()), key);
  } catch (const lib::CredentialError&) {
    return {};  // the key was checked above: this is a value that does not decipher
  }
}

void SettingsFile::WriteString(std::string_view name, std::string_view value) const {
  // Each call is a separate rewrite of the file by IniFile::Write, which rereads the file and
  // keeps every other key.
  file_.Write(kSection, name, value);
}

void SettingsFile::WriteInteger(std::string_view name, int value) const {
  WriteString(name, std::to_string(value));
}

// Stored as "1" or "0", which ReadBool reads back through ReadInteger.
void SettingsFile::WriteBool(std::string_view name, bool value) const { WriteString(name, value ? "1" : "0"); }

void SettingsFile::WriteDateTime(std::string_view name, lib::DateTime value) const {
  WriteString(name, lib::FormatDateTime(kDateTimeFormat, value));
}

void SettingsFile::WriteEncrypted(std::string_view name, std::string_view value) const {
  const auto stored = lib::EncipherCredential(value, CipherKey());
  // The enciphered bytes go in as hexadecimal text, so any byte value fits in an ini line.
  // ReadEncrypted decodes it the same way.
  WriteString(name, lib::BytesToHex(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size())));
}

}  // namespace vex
