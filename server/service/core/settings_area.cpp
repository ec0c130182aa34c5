#include "server/service/core/settings_area.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/service_settings.h"
#include "server/service/core/status_area.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

using contract::TModuleCode;
using contract::TResultCode;

namespace {

// A stored password (mail, initial) leaves the server only as this placeholder; sent back
// unchanged, it keeps the stored password.
constexpr std::string_view kKeptPassword = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

std::string PasswordShown(const SettingsFile& settings, setting::Ciphered key) {
  return setting::ReadSetting(settings, key).empty() ? std::string() : std::string(kKeptPassword);
}

// The settings of one mail account, and what the caller sent for them.
struct MailAccount {
  setting::Text server;
  setting::Integer port;
  setting::Text user;
  setting::Ciphered password;
};
struct SentAccount {
  const std::string& server;
  std::int32_t port;
  const std::string& user;
  const std::string& password;
};

constexpr MailAccount kSmtpAccount{setting::kSmtpServer, setting::kSmtpPort, setting::kSmtpUsername,
                                   setting::kSmtpPassword};
constexpr MailAccount kPopAccount{setting::kPopServer, setting::kPopPort, setting::kPopUsername, setting::kPopPassword};

// A stored password goes only to the server, port and user it was typed for: the placeholder
// sent back with any of them changed drops it, unless a new password comes with the change.
void WriteMailAccount(const SettingsFile& settings, const MailAccount& account, const SentAccount& sent) {
  using setting::ReadSetting;
  using setting::WriteSetting;
  const bool same_peer = ReadSetting(settings, account.server) == sent.server &&
                         ReadSetting(settings, account.port) == sent.port &&
                         ReadSetting(settings, account.user) == sent.user;
  WriteSetting(settings, account.server, sent.server);
  WriteSetting(settings, account.port, sent.port);
  WriteSetting(settings, account.user, sent.user);
  if (sent.password != kKeptPassword) {
    WriteSetting(settings, account.password, sent.password);
  } else if (!same_peer) {
    WriteSetting(settings, account.password, "");
  }
}

}  // namespace

TResultCode SettingsArea::GetSystemSettings(const std::string& aAuthenticationCode,
                                            std::unique_ptr<contract::TSystemSettings>& aSystemSettings) {
  aSystemSettings = std::make_unique<contract::TSystemSettings>();
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  contract::TSystemSettings& s = *aSystemSettings;
  const SettingsFile settings = Context().Settings();
  ReadSystemInfos(settings, s);
  using namespace setting;
  s.SMTPServer = ReadSetting(settings, kSmtpServer);
  s.SMTPPort = ReadSetting(settings, kSmtpPort);
  s.SMTPUsername = ReadSetting(settings, kSmtpUsername);
  s.WrapText = ReadSetting(settings, kWrapText);
  s.LineLength = ReadSetting(settings, kLineLength);
  s.SMTPSenderName = ReadSetting(settings, kSmtpSenderName);
  s.SMTPOrganization = ReadSetting(settings, kSmtpOrganization);
  s.SMTPSenderAddress = ReadSetting(settings, kSmtpSenderAddress);
  s.POPServer = ReadSetting(settings, kPopServer);
  s.POPPort = ReadSetting(settings, kPopPort);
  s.POPUserName = ReadSetting(settings, kPopUsername);
  s.CheckMail = ReadSetting(settings, kCheckMail);
  s.CheckMailMinutes = ReadSetting(settings, kCheckMailInterval);
  s.DeleteMail = ReadSetting(settings, kDeleteMail);
  s.DeleteMailMinutes = ReadSetting(settings, kDeleteMailInterval);
  s.CallTrackingTag = ReadSetting(settings, kCallTrackingTag);
  s.CallTrackingTagMessage = ReadSetting(settings, kAutoResponseText);
  s.AlertsAddress = ReadSetting(settings, kAlertsAddress);
  s.AlertsReturnTo = ReadSetting(settings, kAlertsReturnTo);
  s.AlertsFromName = ReadSetting(settings, kAlertsFromName);
  s.SMTPPassword = PasswordShown(settings, kSmtpPassword);
  s.POPPassword = PasswordShown(settings, kPopPassword);
  s.InitialPassword = PasswordShown(settings, kInitialPassword);
  return TResultCode::VEX_RESULT_OK;
}

TResultCode SettingsArea::SetSystemSettings(const std::string& aAuthenticationCode,
                                            const contract::TSystemSettings* aSystemSettings) {
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const contract::TSystemSettings empty;
  const contract::TSystemSettings& s = aSystemSettings != nullptr ? *aSystemSettings : empty;
  const SettingsFile settings = Context().Settings();
  using namespace setting;
  WriteMailAccount(settings, kSmtpAccount, {s.SMTPServer, s.SMTPPort, s.SMTPUsername, s.SMTPPassword});
  WriteSetting(settings, kWrapText, s.WrapText);
  WriteSetting(settings, kLineLength, s.LineLength);
  WriteSetting(settings, kAlertsAddress, s.AlertsAddress);
  WriteSetting(settings, kAlertsReturnTo, s.AlertsReturnTo);
  WriteSetting(settings, kAlertsFromName, s.AlertsFromName);
  WriteSetting(settings, kSmtpSenderName, s.SMTPSenderName);
  WriteSetting(settings, kSmtpOrganization, s.SMTPOrganization);
  WriteSetting(settings, kSmtpSenderAddress, s.SMTPSenderAddress);
  WriteMailAccount(settings, kPopAccount, {s.POPServer, s.POPPort, s.POPUserName, s.POPPassword});
  WriteSetting(settings, kCheckMail, s.CheckMail);
  WriteSetting(settings, kCheckMailInterval, s.CheckMailMinutes);
  WriteSetting(settings, kDeleteMail, s.DeleteMail);
  WriteSetting(settings, kDeleteMailInterval, s.DeleteMailMinutes);
  WriteSetting(settings, kCallTrackingTag, s.CallTrackingTag);
  WriteSetting(settings, kAutoResponseText, s.CallTrackingTagMessage);
  WriteSetting(settings, kDefaultCurrency, s.DefaultCurrency);
  WriteSetting(settings, kCurrencySymbol, s.CurrencySymbol);
  // The password new users get when none is mailed to them, bound to no mail server. A caller
  // written before the contract gained it sends none: the stored one stays. Empty, there is none,
  // and a user made without a mailed one has no password until he is given one (StoredPassword).
  if (s.InitialPassword && *s.InitialPassword != kKeptPassword)
    WriteSetting(settings, kInitialPassword, *s.InitialPassword);
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
