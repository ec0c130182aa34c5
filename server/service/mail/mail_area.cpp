#include "server/service/mail/mail_area.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/mail/agent_timers.h"
#include "server/service/mail/alert_mailing.h"
#include "server/service/mail/mail_fetch.h"
#include "server/service/mail/message_files.h"
#include "server/service/mail/message_store.h"
#include "server/service/mail/outgoing_mail.h"
#include "server/support/call_tracking.h"
#include "server/support/wrap_text.h"
#include "vex/lib/date_time.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

using contract::TMessageAction;
using contract::TResultCode;
using contract::TSendOption;
using Code = MailArea::Code;

namespace {

SendOptions OptionsOf(TSendOption option, TMessageAction action) {
  if (action == TMessageAction::MESSAGE_ACTION_DRAFT_ONLY) return {TSendOption::sopSaveCopy, TSendOption::sopDraftOnly};
  if (option == TSendOption::sopLeaveStatus) return {TSendOption::sopLeaveStatus, TSendOption::sopSaveCopy};
  if (option == TSendOption::sopCaseClosed) return {TSendOption::sopCaseClosed, TSendOption::sopSaveCopy};
  return {option, TSendOption::sopSaveCopy};
}

// A client's attachment under the file-name part of its name, cut and cleaned as the name of
// an incoming one is. It travels in the mail and in the stored copy's own file only: nothing is
// staged for it on disk.
mail::Attachment OutgoingAttachment(const contract::TMessageAttachment& attachment) {
  const std::string& given = attachment.FileName;
  const std::size_t separator = given.find_last_of("/\\");
  const std::string_view name = std::string_view(given).substr(separator == std::string::npos ? 0 : separator + 1);
  // The names a client may give a file of the message-file folder, though none is made of it.
  if (!FileInFolder({}, name)) throw std::invalid_argument("Invalid attachment file name " + lib::Quoted(given));
  return {SanitizeAttachmentName(name), attachment.Attachment->data};
}

// A line break in a header field would end the header and begin another.
void RefuseLineBreaks(std::initializer_list<std::pair<const char*, const std::string*>> fields) {
  for (const auto& [name, text] : fields)
    if (text->find_first_of("\r\n") != std::string::npos)
      throw std::invalid_argument(std::string("A line break in the mail's ") + name + " is refused");
}

// Every line ended by CR LF, so that the wrap counts each line from its own start.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  return out;
}

lib::DateTime Now() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  // The timers in settings.ini are local times, as every other date the server writes there.
  const std::time_t now = seconds;
  std::tm local{};
  localtime_r(&now, &local);
  return lib::EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec, 0});
}

// Whether the agent's timer is due now, moved on when it is; a timer settings.ini does not take
// is logged, and the check it times goes on all the same.
bool TimerDue(ServiceContext& context, const SettingsFile& settings, setting::DateTime timer, int minutes) {
  return AgentTimerDue(settings, timer, Now(), minutes,
                       [&](const std::string& text) { context.Environment().Settings().LogEvent(text); });
}

}  // namespace

Code MailArea::SendMessage(const std::string& aAuthenticationCode, const std::string& ATo, const std::string& ACC,
                           const std::string& ABCC, const std::string& AFrom, const std::string& AFromAddress,
                           std::int32_t APriority, const std::string& ASubject, const std::string& ABody,
                           const std::string& ACallNumber, TSendOption aSendOption,
                           const contract::TMessageAttachments* AAttachments, const std::string& AOldMsgId,
                           TMessageAction AAction, bool aHTMLFormat) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  RefuseLineBreaks({{"To", &ATo},
                    {"Cc", &ACC},
                    {"Bcc", &ABCC},
                    {"From name", &AFrom},
                    {"From address", &AFromAddress},
                    {"Subject", &ASubject}});
  const SettingsFile settings = context.Settings();
  const bool draft = AAction == TMessageAction::MESSAGE_ACTION_DRAFT_ONLY;
  mail::MailMessage message;
  message.html = aHTMLFormat;
  message.recipients = ATo;
  message.cc = ACC;
  message.bcc = ABCC;
  message.priority = APriority;
  message.subject = ASubject;
  message.body = ABody;
  message.mailer = kServerMailer;
  // A mail answering or written to the customer of a call merged away names his number, under
  // which his answer comes back filed for him.
  const std::optional<std::int32_t> answered_for = AnsweredFor(context, ACallNumber, AOldMsgId, message);
  if (!ACallNumber.empty() && !draft)
    InsertCallTrackingTag(settings, answered_for ? std::to_string(*answered_for) : ACallNumber, message.body,
                          aHTMLFormat);
  if (setting::ReadSetting(settings, setting::kWrapText) && !aHTMLFormat)
    message.body =
        WrapMessageText(WithCrLf(message.body), "\r\n", " \t-.", setting::ReadSetting(settings, setting::kLineLength));
  if (AAttachments != nullptr)
    for (std::int32_t i = 0; i < AAttachments->Count(); ++i)
      if (const contract::TMessageAttachment* attachment = AAttachments->GetItem(i))
        message.attachments.push_back(OutgoingAttachment(*attachment));
  OutgoingMail smtp(context);
  message.from = smtp.Sender();
  if (message.from.name.empty()) message.from.name = AFrom;
  if (message.from.address.empty()) message.from.address = AFromAddress;
  // The stored copy keeps what goes, or nothing is sent.
  const data::DatasetDef& copies = context.Environment().Schema().GetDataset("Messages");
  const std::string sender = StoredSender(message.from);
  data::RefuseTooLong(copies, {{"Subject", ASubject}, {"Sender", sender}, {"MessageReferences", AOldMsgId}});
  data::RefuseBeyondColumns(context.Db(), copies, {{"Priority", APriority}});
  message.organization = setting::ReadSetting(settings, setting::kSmtpOrganization);
  message.references = ReferencedMessageIds(context.Db(), AOldMsgId);

  const Delivery delivery =
      DeliverMessage(context, smtp, message,
                     {context.user_id, ACallNumber, OptionsOf(aSendOption, AAction), AAction, AOldMsgId, answered_for});
  if (delivery == Delivery::kUnreachable)
    throw std::runtime_error("The SMTP server cannot be reached: the message was queued and goes out with the next "
                             "mail check");
  return result;
}

Code MailArea::CheckMail(const std::string& aAuthenticationCode) {
  ServiceContext& context = Context();
  const TResultCode result = CheckAccess(context, aAuthenticationCode, modules::kHelpDesk);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const bool reached = RetrievePopMail(context);
  OutgoingMail smtp(context);
  SendQueuedMessages(context, smtp);
  // The queue went all the same; the technician who asked for mail learns that none could come.
  return reached ? result : TResultCode::VEX_RESULT_ERROR;
}

Code MailArea::AgentCheckAlerts(const std::string& aAgentAuthentication) {
  ServiceContext& context = Context();
  if (ServerStatus() != contract::TServerStatus::SERVER_STATUS_OK) return TResultCode::VEX_RESULT_OK;
  if (!context.Environment().IsAgentCode(aAgentAuthentication)) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  if (TimerDue(context, context.Settings(), setting::kNextAlertCheck, 5)) {
    OutgoingMail smtp(context);
    SendPendingAlerts(context, smtp);
  }
  return TResultCode::VEX_RESULT_OK;
}

Code MailArea::AgentCheckMail(const std::string& aAgentAuthentication, std::int32_t& aNewMessages) {
  ServiceContext& context = Context();
  aNewMessages = 0;
  if (ServerStatus() != contract::TServerStatus::SERVER_STATUS_OK) return TResultCode::VEX_RESULT_OK;
  if (!context.Environment().IsAgentCode(aAgentAuthentication)) return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  const SettingsFile settings = context.Settings();
  if (setting::ReadSetting(settings, setting::kCheckMail) &&
      TimerDue(context, settings, setting::kNextMailCheck, setting::ReadSetting(settings, setting::kCheckMailInterval))) {
    RetrievePopMail(context);
    OutgoingMail smtp(context);
    SendQueuedMessages(context, smtp);
  }
  aNewMessages = UnreadMessageCount(context.Db());
  return TResultCode::VEX_RESULT_OK;
}

bool MailArea::SendLoginDetails(const std::string& user_name, const std::string& address, const std::string& password) {
  ServiceContext& context = Context();
  OutgoingMail smtp(context);
  mail::MailMessage message;
  message.from = smtp.ServerSender();
  message.recipients = address;
  message.subject = "Your VEX Server login details";
  message.body =
      "This is an automatic message from your VEX Server to let you know that your new VEX Server login details "
      "are now as follows:\r\n\r\nUsername: " + user_name + "\r\nPassword: " + password;
  message.mailer = kServerMailer;
  try {
    return smtp.Send(message);
  } catch (const mail::SmtpSendError& e) {
    context.Environment().Settings().LogEvent(std::string("Error sending message: ") + e.what());
    return false;
  }
}

}  // namespace vex::service
