// The server's outgoing mail: one SMTP session per run of mails, delivery of a mail a
// technician writes (sent, queued or drafted, with its copy stored), the queue sender, and a
// file mailed to the calling user.
#pragma once

#include <optional>
#include <string>

#include "platform/mail/incoming_mail.h"
#include "platform/mail/smtp_client.h"
#include "server/service/core/service_context.h"
#include "server/service/mail/message_store.h"

namespace vex::service {

// The X-Mailer of every mail the server sends.
inline constexpr const char* kServerMailer = "Quillmark Vex Server";

// Mails sent with the settings' SMTP server over one connection. The settings are read once:
// the senders when made, the server's address, login and TLS mode when the first mail goes.
class OutgoingMail {
 public:
  explicit OutgoingMail(ServiceContext& context);

  // "SMTP SenderName" at "SMTP SenderAddress".
  const mail::Mailbox& Sender() const { return sender_; }
  // The server's own mail: "VEX Server" at "SMTP SenderAddress".
  mail::Mailbox ServerSender() const { return {"VEX Server", sender_.address}; }

  // True when sent. False when no connection could be made ("Error connecting to SMTP server: "
  // in EventLog.txt); every later mail of the run is then false at once. A failure while
  // sending raises mail::SmtpSendError.
  bool Send(const mail::MailMessage& message);

 private:
  ServiceContext& context_;
  mail::Mailbox sender_;
  std::optional<mail::SmtpSession> session_;
  bool unreachable_ = false;
};

// The mail object a stored copy of an outgoing mail is made from.
mail::IncomingMail CopyOf(const mail::MailMessage& message);
// The sender as the stored copy keeps it: "name" <address>, or the address alone.
std::string StoredSender(const mail::Mailbox& from);

enum class Delivery { kSent, kQueued, kDrafted, kUnreachable };

struct OutgoingDelivery {
  std::int32_t owner = 0;
  std::string call_number;  // the client's text: a draft's may be blank, or else a call number
  SendOptions options;
  contract::TMessageAction action = contract::TMessageAction::MESSAGE_ACTION_SEND;
  std::string old_message_ids;  // the comma-separated ids of the messages answered
  // The call whose customer the mail is for, where it answers another customer's (AnsweredFor).
  std::optional<std::int32_t> customer_call = {};
};

// The call whose customer a technician's mail under `call_number` answering `answered_ids` is
// for, where that is not the call's own: the first message answered on that call that was filed
// for the customer of a call merged into it names it, else the merged-away customer among the
// mail's recipients (MergedCustomersCall). Raises data::DataError for an id that is not an integer.
std::optional<std::int32_t> AnsweredFor(ServiceContext& context, std::string_view call_number,
                                        std::string_view answered_ids, const mail::MailMessage& message);

// Sends, queues or drafts the mail and stores its copy; the messages it answers, forwards or
// resends take their new status. A mail that should have gone at once but found no server is
// stored queued (kUnreachable), never lost. Under a call number that names no live call (one
// deleted, merged away or never there) nothing is sent or saved: data::DataError says why. The
// copy goes under the call, or the call a merge folded it into meanwhile, filed for the customer
// it is for (`customer_call`, else the call's); when the call was deleted while the mail went,
// the copy is kept in Sent under no call and data::DataError says so, and a mail that did not go
// is refused, nothing stored.
Delivery DeliverMessage(ServiceContext& context, OutgoingMail& smtp, const mail::MailMessage& message,
                        const OutgoingDelivery& delivery);

// The Message-IDs of the stored messages a comma-separated id list names, for In-Reply-To and
// References; raises data::DataError for an item that is not an integer.
std::vector<std::string> ReferencedMessageIds(data::Connection& db, std::string_view ids);

// Sends the queued messages, each claimed so that no other run sends it too; stops at the first
// connection failure, logs a send failure and goes on. A message that cannot be built (a part
// file gone) is logged and moved back to the drafts.
void SendQueuedMessages(ServiceContext& context, OutgoingMail& smtp);

struct MailedFile {
  std::string path;       // read when the mail is made
  std::string file_name;  // the name the attachment is shown under
  std::string subject;
  std::string body;
};

// The caller when his profile e-mail is an e-mail address, else none.
const contract::TUser* MailableCaller(ServiceContext& context);

// Mails the file from the server's own sender to the caller's profile e-mail. False, without
// any SMTP connection, when that is no e-mail address; false too when no connection could be
// made. A failure while sending raises mail::SmtpSendError.
bool MailFileToUser(ServiceContext& context, const MailedFile& file);

}  // namespace vex::service
