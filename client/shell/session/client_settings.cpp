/*
 * Keeps the client's settings in one INI file through QSettings and writes each change to disk at
 * once. Every name passes through Key before it reaches QSettings, so names that hold "/" stay
 * flat keys. Layout values are flat keys too, with their group prefix encoded into the name.
 * Integers and Booleans are stored as text and parsed back strictly, and enciphered values go
 * through the credential cipher with the key given at construction.
 */
#include "client/shell/session/client_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "vex/lib/credential_cipher.h"
#include "vex/lib/server_url.h"

namespace vex::client {
namespace {

const QString kLayoutGroup = QStringLiteral("VEX Desk Hub/");

// The file is made owner-only before QSettings first writes it; its atomic rewrites keep the mode.
void EnsureOwnerOnlyFile(const QString& file) {
  // The directory has to exist before the file can be created in it.
  QDir().mkpath(QFileInfo(file).absolutePath());
  const QByteArray path = QFile::encodeName(file);
  // The mode given to open applies only when it creates the file; the chmod that follows also
  // narrows a file that already existed with a wider mode.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  ::chmod(path.constData(), 0600);
}

}  // namespace

QString ClientSettings::DefaultFile() {
  // A throwaway QSettings in the user scope is built only to learn the file name it would use.
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Quillmark", "Vex Server 1.0").fileName();
}

std::string ClientSettings::DefaultCipherKey() { return lib::CipherKeys{}.settingsKey; }

ClientSettings::ClientSettings(const QString& file, std::string cipher_key)
    : settings_(std::make_unique<QSettings>(file, QSettings::IniFormat)), cipher_key_(std::move(cipher_key)) {
  EnsureOwnerOnlyFile(file);
}

// A server address holds "/" and ":", which QSettings would read as groups: every name is kept
// percent-encoded, blanks aside.
QString ClientSettings::Key(const QString& name) {
  // For example, the name "a/b:c d" is kept as "a%2Fb%3Ac d". Letters, digits, "-", ".", "_" and
  // "~" are also left as they are.
  return QString::fromLatin1(QUrl::toPercentEncoding(name, " "));
}

QString ClientSettings::ServerSettingName(const QString& server, const QString& name) {
  return QString::fromStdString(lib::GetServerBaseURL(server.toStdString())) + ' ' + name.trimmed();
}

void ClientSettings::Store(const QString& key, const QVariant& value) {
  settings_->setValue(key, value);
  // sync makes each write reach the file before the call returns, instead of waiting for QSettings
  // to flush later.
  settings_->sync();
}

QString ClientSettings::ReadString(const QString& name, const QString& fallback) const {
  return settings_->value(Key(name), fallback).toString();
}

int ClientSettings::ReadInteger(const QString& name, int fallback) const {
  const QVariant value = settings_->value(Key(name));
  // A missing value gives the fallback, but a value that is present and not an integer ("abc", or
  // an empty text) throws instead.
  if (!value.isValid()) return fallback;
  bool ok = false;
  const int number = value.toString().toInt(&ok);
  if (!ok) throw SettingTypeError("The setting \"" + name.toStdString() + "\" holds no integer");
  return number;
}

bool ClientSettings::ReadBool(const QString& name, bool fallback) const {
  const QVariant value = settings_->value(Key(name));
  if (!value.isValid()) return fallback;
  const QString text = value.toString();
  // Only the exact texts that WriteBool writes count, so "True" or "1" throws.
  if (text == "true") return true;
  if (text == "false") return false;
  throw SettingTypeError("The setting \"" + name.toStdString() + "\" holds no Boolean");
}

QString ClientSettings::ReadEncrypted(const QString& name, const QString& fallback) const {
  const QVariant value = settings_->value(Key(name));
  if (!value.isValid()) return fallback;
  try {
    return QString::fromStdString(lib::DecipherCredential(value.toString().toStdString(), cipher_key_));
  } catch (const lib::CredentialError&) {
    // A stored form that fails to decipher reads as an empty text, not as the fallback.
    return {};
  }
}

void ClientSettings::WriteString(const QString& name, const QString& value) { Store(Key(name), value); }
void ClientSettings::WriteInteger(const QString& name, int value) { Store(Key(name), QString::number(value)); }
void ClientSettings::WriteBool(const QString& name, bool value) {
  Store(Key(name), value ? QStringLiteral("true") : QStringLiteral("false"));
}

void ClientSettings::WriteEncrypted(const QString& name, const QString& value) {
  Store(Key(name), QString::fromStdString(lib::EncipherCredential(value.toStdString(), cipher_key_)));
}

bool ClientSettings::Exists(const QString& name) const { return settings_->contains(Key(name)); }

void ClientSettings::Delete(const QString& name) {
  settings_->remove(Key(name));
  settings_->sync();
}

int ClientSettings::ReadLayoutInteger(const QString& name, int fallback) const {
  // The group prefix passes through Key together with the name, so "VEX Desk Hub/Width" is stored
  // as one key holding "%2F", not as a QSettings group.
  return ReadInteger(kLayoutGroup + name, fallback);
}

void ClientSettings::WriteLayoutInteger(const QString& name, int value) {
  Store(Key(kLayoutGroup + name), QString::number(value));
}

QString ClientSettings::ReadLayoutString(const QString& name) const { return ReadString(kLayoutGroup + name); }

void ClientSettings::WriteLayoutString(const QString& name, const QString& value) {
  Store(Key(kLayoutGroup + name), value);
}

void ClientSettings::DeleteLayoutValues(const QString& suffix) {
  for (const QString& key : settings_->allKeys()) {
    // Keys are decoded before the comparison because they are stored percent-encoded. For example,
    // the suffix "Grid" removes every layout value whose name ends with it.
    const QString name = QUrl::fromPercentEncoding(key.toUtf8());
    if (name.startsWith(kLayoutGroup) && name.endsWith(suffix)) settings_->remove(key);
  }
  settings_->sync();
}

}  // namespace vex::client
