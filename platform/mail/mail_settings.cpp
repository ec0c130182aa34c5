#include "platform/mail/mail_settings.h"

#include <stdexcept>

#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::mail {
namespace {

TlsMode TlsSetting(const SettingsFile& file, setting::Text key, std::string_view implicit) {
  const std::string text = setting::ReadSetting(file, key);
  if (lib::SameText(lib::Trim(text), implicit)) return TlsMode::Implicit;
  const auto mode = ParseTlsMode(text);
  if (!mode || *mode == TlsMode::Implicit)
    throw std::runtime_error("Invalid value " + lib::Quoted(text) + " of setting \"" + std::string(key.name) +
                             "\": auto, starttls, " + std::string(implicit) + " or none");
  return *mode;
}

}  // namespace

SmtpSettings SmtpSettingsFrom(const SettingsFile& file) {
  SmtpSettings settings;
  settings.host = setting::ReadSetting(file, setting::kSmtpServer);
  settings.port = setting::ReadSetting(file, setting::kSmtpPort);
  settings.user_name = setting::ReadSetting(file, setting::kSmtpUsername);
  if (!settings.user_name.empty()) settings.password = setting::ReadSetting(file, setting::kSmtpPassword);
  // No password, no login: a server given no password of its own (a changed server drops the stored
  // one) never hears the user name of an account that may be another server's.
  if (settings.password.empty()) settings.user_name.clear();
  settings.tls = TlsSetting(file, setting::kSmtpTls, "smtps");
  return settings;
}

Pop3Settings Pop3SettingsFrom(const SettingsFile& file) {
  Pop3Settings settings;
  settings.host = setting::ReadSetting(file, setting::kPopServer);
  settings.port = setting::ReadSetting(file, setting::kPopPort);
  settings.user_name = setting::ReadSetting(file, setting::kPopUsername);
  settings.password = setting::ReadSetting(file, setting::kPopPassword);
  settings.tls = TlsSetting(file, setting::kPopTls, "pop3s");
  return settings;
}

}  // namespace vex::mail
