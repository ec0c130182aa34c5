#include "server/service/core/settings_area.h"

#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/status_area.h"
#include "server/settings/setting_keys.h"

namespace vex::service {

using contract::TModuleCode;
using contract::TResultCode;

TResultCode SettingsArea::GetSystemSettings(const std::string& aAuthenticationCode,
                                            std::unique_ptr<contract::TSystemSettings>& aSystemSettings) {
  aSystemSettings = std::make_unique<contract::TSystemSettings>();
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  contract::TSystemSettings& s = *aSystemSettings;
  ReadSystemInfos(s);
  using namespace setting;
  s.SMTPServer = ReadSetting(kSmtpServer);
  s.SMTPPort = ReadSetting(kSmtpPort);
  s.SMTPUsername = ReadSetting(kSmtpUsername);
  s.WrapText = ReadSetting(kWrapText);
  s.LineLength = ReadSetting(kLineLength);
  s.SMTPSenderName = ReadSetting(kSmtpSenderName);
  s.SMTPOrganization = ReadSetting(kSmtpOrganization);
  s.SMTPSenderAddress = ReadSetting(kSmtpSenderAddress);
  s.POPServer = ReadSetting(kPopServer);
  s.POPPort = ReadSetting(kPopPort);
  s.POPUserName = ReadSetting(kPopUsername);
  s.CheckMail = ReadSetting(kCheckMail);
  s.CheckMailMinutes = ReadSetting(kCheckMailInterval);
  s.DeleteMail = ReadSetting(kDeleteMail);
  s.DeleteMailMinutes = ReadSetting(kDeleteMailInterval);
  s.CallTrackingTag = ReadSetting(kCallTrackingTag);
  s.CallTrackingTagMessage = ReadSetting(kAutoResponseText);
  s.AlertsAddress = ReadSetting(kAlertsAddress);
  s.AlertsReturnTo = ReadSetting(kAlertsReturnTo);
  s.AlertsFromName = ReadSetting(kAlertsFromName);
  // Deciphered for the administrator alone: the check above admitted nobody else.
  s.SMTPPassword = ReadSetting(kSmtpPassword);
  s.POPPassword = ReadSetting(kPopPassword);
  return TResultCode::VEX_RESULT_OK;
}

TResultCode SettingsArea::SetSystemSettings(const std::string& aAuthenticationCode,
                                            const contract::TSystemSettings* aSystemSettings) {
  const TResultCode result = CheckAccess(Context(), aAuthenticationCode, modules::kAdmin);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const contract::TSystemSettings empty;
  const contract::TSystemSettings& s = aSystemSettings != nullptr ? *aSystemSettings : empty;
  using namespace setting;
  WriteSetting(kSmtpServer, s.SMTPServer);
  WriteSetting(kSmtpPort, s.SMTPPort);
  WriteSetting(kSmtpUsername, s.SMTPUsername);
  WriteSetting(kSmtpPassword, s.SMTPPassword);
  WriteSetting(kWrapText, s.WrapText);
  WriteSetting(kLineLength, s.LineLength);
  WriteSetting(kAlertsAddress, s.AlertsAddress);
  WriteSetting(kAlertsReturnTo, s.AlertsReturnTo);
  WriteSetting(kAlertsFromName, s.AlertsFromName);
  WriteSetting(kSmtpSenderName, s.SMTPSenderName);
  WriteSetting(kSmtpOrganization, s.SMTPOrganization);
  WriteSetting(kSmtpSenderAddress, s.SMTPSenderAddress);
  WriteSetting(kPopServer, s.POPServer);
  WriteSetting(kPopPort, s.POPPort);
  WriteSetting(kPopUsername, s.POPUserName);
  WriteSetting(kPopPassword, s.POPPassword);
  WriteSetting(kCheckMail, s.CheckMail);
  WriteSetting(kCheckMailInterval, s.CheckMailMinutes);
  WriteSetting(kDeleteMail, s.DeleteMail);
  WriteSetting(kDeleteMailInterval, s.DeleteMailMinutes);
  WriteSetting(kCallTrackingTag, s.CallTrackingTag);
  WriteSetting(kAutoResponseText, s.CallTrackingTagMessage);
  WriteSetting(kDefaultCurrency, s.DefaultCurrency);
  WriteSetting(kCurrencySymbol, s.CurrencySymbol);
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
