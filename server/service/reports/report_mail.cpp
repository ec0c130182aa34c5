#include "server/service/reports/report_mail.h"

#include <algorithm>

#include "platform/mail/smtp_client.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

namespace {

std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

}  // namespace

ReportMailOutcome MailReportToUser(ServiceContext& context, const std::string& report_name,
                                   std::vector<std::uint8_t> pdf) {
  const contract::TUser* user = context.CurrentUser();
  if (!user || !lib::IsEmailAddress(user->Email)) return ReportMailOutcome::kNoAddress;
  SettingsFile settings = context.Settings();
  mail::SmtpSettings smtp;
  smtp.host = std::string(lib::Trim(setting::ReadSetting(settings, setting::kSmtpServer)));
  smtp.port = setting::ReadSetting(settings, setting::kSmtpPort);
  smtp.user_name = setting::ReadSetting(settings, setting::kSmtpUsername);
  if (!smtp.user_name.empty()) smtp.password = setting::ReadSetting(settings, setting::kSmtpPassword);

  std::string name = OneLine(report_name);
  mail::MailMessage message;
  message.from = {"VEX Server", setting::ReadSetting(settings, setting::kSmtpSenderAddress)};
  message.recipients = std::string(lib::Trim(user->Email));
  message.subject = name;
  message.body = "Report attached: " + name;
  message.mailer = "Quillmark Vex Server";
  message.attachments.push_back({name + ".PDF", std::move(pdf)});
  try {
    mail::SendMail(smtp, message);
    return ReportMailOutcome::kSent;
  } catch (const mail::SmtpConnectError& e) {
    context.Environment().Settings().LogEvent(std::string("Error connecting to SMTP server: ") + e.what());
  } catch (const mail::MailError& e) {
    context.Environment().Settings().LogEvent(std::string("Error sending report mail: ") + e.what());
  }
  return ReportMailOutcome::kFailed;
}

}  // namespace vex::service
