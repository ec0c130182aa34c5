// Section "Settings" of one settings.ini, read and written through IniFile: a value written by
// one call is read by the next, a change from outside within a second at most.
// Values that do not parse read as the caller's default; writers throw IniWriteError when the
// file cannot be written and std::invalid_argument for a value an ini line cannot hold.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vex/lib/date_time.h"
#include "vex/settings/ini_file.h"

namespace vex {

class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : file_(std::move(path)) {}

  const std::string& Path() const { return file_.Path(); }
  // The parsed file; the same object while the file is unchanged.
  std::shared_ptr<const IniDocument> Document() const { return file_.Document(); }

  std::string ReadString(std::string_view name, std::string_view fallback) const;
  // Decimal, or hexadecimal after "0x" or "$"; anything else, or a value outside 32 bits, is
  // fallback.
  int ReadInteger(std::string_view name, int fallback) const;
  // Read as an integer, any value but 0 meaning true.
  bool ReadBool(std::string_view name, bool fallback) const;
  // "yyyy-mm-dd hh:nn"; a missing key gives fallback cut to the minute, a value that does not
  // parse gives fallback unchanged.
  lib::DateTime ReadDateTime(std::string_view name, lib::DateTime fallback) const;
  // The deciphered value of a ciphered setting: fallback when the value is missing or empty, the
  // empty text when it does not decipher. Throws lib::CredentialError when the setting
  // "Settings Cipher Key" is not 8 characters.
  std::string ReadEncrypted(std::string_view name, std::string_view fallback) const;

  void WriteString(std::string_view name, std::string_view value) const;
  void WriteInteger(std::string_view name, int value) const;
  void WriteBool(std::string_view name, bool value) const;
  void WriteDateTime(std::string_view name, lib::DateTime value) const;
  // Throws lib::CredentialError for a value longer than the credential block (32 bytes) rather
  // than storing a cut one.
  void WriteEncrypted(std::string_view name, std::string_view value) const;

 private:
  std::string CipherKey() const;

  IniFile file_;
};

// The settings.ini of this process's working folder (AppPath()): the audit agent's, and the one
// the crash report consults.
SettingsFile ProgramSettings();

}  // namespace vex
