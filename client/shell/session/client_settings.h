// The client's own settings: one INI file per user (QSettings), typed reads with defaults,
// enciphered values for passwords, and values that belong to one server. The file holds session
// tokens, so it is kept readable by its owner alone.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <stdexcept>
#include <string>

namespace vex::client {

// A value holds text that is not of the type read (an integer read from "abc").
class SettingTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ClientSettings {
 public:
  // The user's settings file; tests pass a file of their own.
  static QString DefaultFile();
  explicit ClientSettings(const QString& file = DefaultFile(), std::string cipher_key = DefaultCipherKey());

  // The settings cipher key, shared with the server's enciphered settings.
  static std::string DefaultCipherKey();

  QString ReadString(const QString& name, const QString& fallback = {}) const;
  int ReadInteger(const QString& name, int fallback) const;
  bool ReadBool(const QString& name, bool fallback) const;
  // Deciphered; a stored form that is not 64 hexadecimal digits reads as empty.
  QString ReadEncrypted(const QString& name, const QString& fallback = {}) const;

  void WriteString(const QString& name, const QString& value);
  void WriteInteger(const QString& name, int value);
  void WriteBool(const QString& name, bool value);
  // Raises lib::CredentialError for a text that cannot be stored whole (over 32 bytes).
  void WriteEncrypted(const QString& name, const QString& value);

  bool Exists(const QString& name) const;
  void Delete(const QString& name);

  // The name of a value that belongs to one server: the server base, a blank and the name.
  static QString ServerSettingName(const QString& server, const QString& name);

  // Window placement and list state, kept under the application's layout group.
  int ReadLayoutInteger(const QString& name, int fallback) const;
  void WriteLayoutInteger(const QString& name, int value);
  // A null text when the value is not stored.
  QString ReadLayoutString(const QString& name) const;
  void WriteLayoutString(const QString& name, const QString& value);
  // Deletes the layout values whose names end with the suffix.
  void DeleteLayoutValues(const QString& suffix);

  QString FileName() const { return settings_->fileName(); }

 private:
  static QString Key(const QString& name);
  void Store(const QString& key, const QVariant& value);

  std::unique_ptr<QSettings> settings_;
  std::string cipher_key_;
};

}  // namespace vex::client
