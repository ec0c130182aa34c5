#include "server/service/core/settings_area.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/status_area.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

using contract::TModuleCode;
using contract::TResultCode;

namespace {

// A stored mail password leaves the server only as this placeholder; sent back unchanged, it
// keeps the stored password.
constexpr std::string_view kKeptPassword = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

std::string PasswordShown(const SettingsFile& settings, setting::Ciphered key) {
  return setting::ReadSetting(settings, key).empty() ? std::string() : std::string(kKeptPassword);
}

void WritePasswordIfEdited(const SettingsFile& settings, setting::Ciphered key, const std::string& sent) {
  if (sent != kKeptPassword) setting::WriteSetting(settings, key, sent);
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
  WriteSetting(settings, kSmtpServer, s.SMTPServer);
  WriteSetting(settings, kSmtpPort, s.SMTPPort);
  WriteSetting(settings, kSmtpUsername, s.SMTPUsername);
  WritePasswordIfEdited(settings, kSmtpPassword, s.SMTPPassword);
  WriteSetting(settings, kWrapText, s.WrapText);
  WriteSetting(settings, kLineLength, s.LineLength);
  WriteSetting(settings, kAlertsAddress, s.AlertsAddress);
  WriteSetting(settings, kAlertsReturnTo, s.AlertsReturnTo);
  WriteSetting(settings, kAlertsFromName, s.AlertsFromName);
  WriteSetting(settings, kSmtpSenderName, s.SMTPSenderName);
  WriteSetting(settings, kSmtpOrganization, s.SMTPOrganization);
  WriteSetting(settings, kSmtpSenderAddress, s.SMTPSenderAddress);
  WriteSetting(settings, kPopServer, s.POPServer);
  WriteSetting(settings, kPopPort, s.POPPort);
  WriteSetting(settings, kPopUsername, s.POPUserName);
  WritePasswordIfEdited(settings, kPopPassword, s.POPPassword);
  WriteSetting(settings, kCheckMail, s.CheckMail);
  WriteSetting(settings, kCheckMailInterval, s.CheckMailMinutes);
  WriteSetting(settings, kDeleteMail, s.DeleteMail);
  WriteSetting(settings, kDeleteMailInterval, s.DeleteMailMinutes);
  WriteSetting(settings, kCallTrackingTag, s.CallTrackingTag);
  WriteSetting(settings, kAutoResponseText, s.CallTrackingTagMessage);
  WriteSetting(settings, kDefaultCurrency, s.DefaultCurrency);
  WriteSetting(settings, kCurrencySymbol, s.CurrencySymbol);
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
