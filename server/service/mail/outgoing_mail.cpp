/*
 * Sends help desk mail over SMTP and stores copies of it. DeliverMessage checks the technician's
 * call number and can send at once through an OutgoingMail. In one transaction it then stores the
 * copy via StoreMessage, archives replaced drafts and updates the status of the answered messages.
 * SendQueuedMessages claims queued rows one at a time and rebuilds each as a MailMessage, reading
 * its attachment files back from the message-file folder. OutgoingMail opens its SMTP session on
 * first use, and after a connection failure it refuses every later send.
 */
#include "server/service/mail/outgoing_mail.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/mail/mail_settings.h"
#include "server/service/core/helpcall_fate.h"
#include "server/service/core/id_list.h"
#include "server/service/helpdesk/merged_customers.h"
#include "server/service/mail/message_files.h"
#include "server/support/mail_address.h"
#include "vex/data/errors.h"
#include "vex/data/transaction.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"

namespace vex::service {

using contract::TMessageAction;
using contract::TMessageStatus;
using contract::TSendOption;

namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read " + path);
  // Reads the whole file as bytes; a path that cannot be opened raises rather than giving an empty
  // attachment.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void MarkAnswered(data::Connection& db, const std::vector<std::int32_t>& ids, TMessageAction action) {
  for (std::int32_t id : ids) {
    // Reply and forward set status 5 or 4 unless the status is 2, 3 or 7. Resend sets 6 only from
    // status 2. Any other action changes nothing.
    if (action == TMessageAction::MESSAGE_ACTION_REPLY || action == TMessageAction::MESSAGE_ACTION_FORWARD) {
      const std::int32_t status = action == TMessageAction::MESSAGE_ACTION_REPLY ? 5 : 4;
      db.Execute("UPDATE qmMessages SET Status = $1 WHERE Id = $2 AND Status NOT IN (2, 3, 7)", {status, id});
    } else if (action == TMessageAction::MESSAGE_ACTION_RESEND) {
      db.Execute("UPDATE qmMessages SET Status = 6 WHERE Id = $1 AND Status = 2", {id});
    }
  }
}

std::string Column(const data::QueryResult& row, const char* name) {
  // Only row 0 is read, and a null value becomes an empty string.
  const int column = *row.FindColumn(name);
  return row.IsNull(0, column) ? std::string() : std::string(row.Text(0, column));
}

mail::MailMessage BuildMailMessage(ServiceContext& context, const data::QueryResult& row, std::int32_t id) {
  data::Connection& db = context.Db();
  mail::MailMessage message;
  const std::string sender = Column(row, "Sender");
  message.from = {ExtractEmailName(sender), ExtractEmailAddress(sender)};
  message.recipients = Column(row, "Recipients");
  message.cc = Column(row, "CCList");
  message.bcc = Column(row, "BCCList");
  message.reply_to = Column(row, "ReplyTo");
  message.subject = Column(row, "Subject");
  message.body = Column(row, "Body");
  message.html = lib::SameText(Column(row, "ContentType"), "text/html");
  message.organization = Column(row, "Organization");
  // A null or empty priority makes stoi raise, which SendQueuedMessages handles by moving the
  // message to drafts.
  message.priority = std::stoi(Column(row, "Priority"));
  // The stored references hold message ids, turned back here into the MsgId of each referenced
  // message.
  message.references = ReferencedMessageIds(db, Column(row, "MessageReferences"));
  message.mailer = kServerMailer;
  const std::string folder = MessageFileFolder(context);
  const data::QueryResult files =
      db.Execute("SELECT FilePath FROM qmAttachments WHERE ItemId = $1 AND ItemType = 'qmMessages' ORDER BY Id", {id});
  for (int i = 0; i < files.RowCount(); ++i) {
    const std::string name(files.Text(i, 0));
    // Every stored name is checked before it is joined to the folder. One that fails raises, so
    // the whole message fails to build.
    const auto path = FileInFolder(folder, name);
    if (!path) throw std::runtime_error("Invalid attachment file name " + lib::Quoted(name));
    // The attachment is named with what lib::StripAttachmentPrefix leaves of the stored name.
    message.attachments.push_back({std::string(lib::StripAttachmentPrefix(name)), FileBytes(*path)});
  }
  return message;
}

constexpr const char* kNeitherSentNorSaved = ": the message was neither sent nor saved";

// The number of the call a technician files his message under; none for a text that names no
// call, which a draft may only leave blank.
std::optional<std::int32_t> TechniciansCallNumber(std::string_view text, bool draft) {
  const std::optional<std::int32_t> number = CallNumber(text);
  // Outside drafts, text that names no call simply gives none. A draft raises only for non-blank
  // text that is not a number, such as "12x".
  if (!number && draft && !lib::Trim(text).empty()) throw data::DataError(lib::Quoted(text) + " is not a call number");
  return number;
}

// A draft sent or saved again gives way to the message just stored in its place.
void DropReplacedDrafts(data::Connection& db, const std::vector<std::int32_t>& ids) {
  // Only unarchived rows with status 7 are archived, so answered ids that are not such drafts are
  // left alone.
  for (std::int32_t id : ids)
    db.Execute("UPDATE qmMessages SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP WHERE Id = $1 AND Status = 7 "
               "AND IsArchived = 0",
               {id});
}

}  // namespace

OutgoingMail::OutgoingMail(ServiceContext& context) : context_(context) {
  const SettingsFile settings = context.Settings();
  sender_ = {setting::ReadSetting(settings, setting::kSmtpSenderName),
             setting::ReadSetting(settings, setting::kSmtpSenderAddress)};
}

bool OutgoingMail::Send(const mail::MailMessage& message) {
  // After one connection failure, every later call returns false at once without trying again.
  if (unreachable_) return false;
  try {
    // The session is created on the first send and reused for later ones.
    if (!session_) session_.emplace(mail::SmtpSettingsFrom(context_.Settings()));
    session_->Send(message);
    return true;
  } catch (const mail::SmtpSendError&) {
    // SMTP send errors pass to the caller without marking the server unreachable; any other error
    // marks it.
    throw;
  } catch (const std::exception& e) {
    unreachable_ = true;
    context_.Environment().Settings().LogEvent(std::string("Error connecting to SMTP server: ") + e.what());
    return false;
  }
}

std::string StoredSender(const mail::Mailbox& from) {
  // A sender with a name becomes "Name" <address>; without a name, just the address.
  return from.name.empty() ? from.address : "\"" + from.name + "\" <" + from.address + ">";
}

mail::IncomingMail CopyOf(const mail::MailMessage& message) {
  mail::IncomingMail copy;
  copy.from = StoredSender(message.from);
  copy.recipients = message.recipients;
  copy.cc = message.cc;
  copy.bcc = message.bcc;
  copy.reply_to = message.reply_to;
  copy.subject = message.subject;
  copy.organization = message.organization;
  copy.priority = message.priority;
  copy.date = message.date;
  copy.content_type = message.html ? "text/html" : "text/plain";
  copy.body = message.body;
  // Attachments become non-text parts, so PartFilesOf saves each one under its sanitized name when
  // the copy is stored.
  for (const mail::Attachment& attachment : message.attachments)
    copy.parts.push_back({"application/octet-stream", false, attachment.file_name,
                          std::string(attachment.data.begin(), attachment.data.end())});
  return copy;
}

std::vector<std::string> ReferencedMessageIds(data::Connection& db, std::string_view ids) {
  std::vector<std::string> references;
  // Ids with no row or no MsgId are skipped, so the result can be shorter than the list.
  for (std::int32_t id : ParseIdList(ids)) {
    const data::QueryResult found = db.Execute("SELECT MsgId FROM qmMessages WHERE Id = $1 AND MsgId IS NOT NULL", {id});
    if (found.RowCount() > 0) references.emplace_back(found.Text(0, 0));
  }
  return references;
}

std::optional<std::int32_t> AnsweredFor(ServiceContext& context, std::string_view call_number,
                                        std::string_view answered_ids, const mail::MailMessage& message) {
  const std::optional<std::int32_t> call = CallNumber(call_number);
  if (!call) return std::nullopt;
  // The first answered message, in list order, that is on this call but names another customer
  // call supplies that customer call. Answering message 8 on call 20 with CustomerCallId 17 gives
  // 17.
  const data::QueryResult found = context.Db().Execute(
      "SELECT m.CustomerCallId FROM unnest($1::integer[]) WITH ORDINALITY AS a(Id, Place) "
      "JOIN qmMessages m ON m.Id = a.Id WHERE m.HelpcallId = $2 AND m.CustomerCallId <> $2 ORDER BY a.Place LIMIT 1",
      {IdArray(ParseIdList(answered_ids)), *call});
  if (found.RowCount() > 0) return std::stoi(std::string(found.Text(0, 0)));
  // Otherwise the merged-customer lookup decides from the outgoing recipients, with received set
  // to false.
  return MergedCustomersCall(context, *call, {false, {}, {}, message.recipients, message.cc, message.bcc});
}

Delivery DeliverMessage(ServiceContext& context, OutgoingMail& smtp, const mail::MailMessage& message,
                        const OutgoingDelivery& delivery) {
  const bool draft = delivery.options.Has(TSendOption::sopDraftOnly);
  const std::optional<std::int32_t> number = TechniciansCallNumber(delivery.call_number, draft);
  if (number) {
    const HelpcallFate fate = LockHelpcall(context.Db(), *number);
    // Checked before anything is sent, so a call that is not live is refused before the mail goes
    // out.
    if (!fate.IsLive()) throw data::DataError(fate.Text() + kNeitherSentNorSaved);
  }
  StoreRequest request;
  request.folder = kSentFolder;
  request.owner = delivery.owner;
  request.options = delivery.options;
  request.status = TMessageStatus::MESSAGE_STATUS_QUEUED;
  // Drafts are always filed, even without a number, so a draft never gets a call from a tag or a
  // new call.
  request.filed = draft || number.has_value();
  Delivery result = Delivery::kQueued;
  // With send-immediately set, the draft option does not change folder or status, and the copy
  // goes to Sent.
  if (delivery.options.Has(TSendOption::sopSendImmediately)) {
    const bool sent = smtp.Send(message);
    result = sent ? Delivery::kSent : Delivery::kUnreachable;
    if (sent) request.status = TMessageStatus::MESSAGE_STATUS_SENT;
  } else if (draft) {
    request.folder = kDraftsFolder;
    request.status = TMessageStatus::MESSAGE_STATUS_DRAFT_ONLY;
    result = Delivery::kDrafted;
  }
  mail::IncomingMail copy = CopyOf(message);
  copy.references = delivery.old_message_ids;
  const std::vector<std::int32_t> answered = ParseIdList(delivery.old_message_ids);
  std::string outside;  // why the copy of a mail that went is under no call
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    outside.clear();
    // An unreachable server forces the copy to be stored even without save-copy, keeping it with
    // the queued status.
    if (delivery.options.Has(TSendOption::sopSaveCopy) || result == Delivery::kUnreachable) {
      // The call may have gone while the mail went out: merged, it leads to the call that
      // remains; deleted, the copy of a mail that went is kept under no call, and a mail that did
      // not go is refused.
      if (number) {
        const HelpcallFate fate = LockHelpcall(db, *number);
        request.call = fate.state == HelpcallFate::State::kLive ? std::optional(fate.Call()) : std::nullopt;
        // A customer call given by the caller wins over the one from the call's fate.
        request.customer_call = delivery.customer_call.value_or(fate.CustomerCall());
        if (!request.call && result != Delivery::kSent) throw data::DataError(fate.Text() + kNeitherSentNorSaved);
        if (!request.call) outside = fate.Text();
      }
      StoreMessage(context, copy, request);
      DropReplacedDrafts(db, answered);
    }
    // Answered messages are marked unless the server was unreachable.
    if (result != Delivery::kUnreachable) MarkAnswered(db, answered, delivery.action);
  });
  // Raised only after the transaction has finished, so the sent mail's copy stays stored while the
  // caller still learns that its call was gone.
  if (!outside.empty())
    throw data::DataError(outside + " while the message was sent: it went, and its copy is in Sent under no call");
  return result;
}

void SendQueuedMessages(ServiceContext& context, OutgoingMail& smtp) {
  data::Connection& db = context.Db();
  const data::QueryResult queued = db.Execute("SELECT Id FROM qmMessages WHERE Status = 3 AND IsArchived = 0 ORDER BY Id");
  for (int i = 0; i < queued.RowCount(); ++i) {
    const std::int32_t id = std::stoi(std::string(queued.Text(i, 0)));
    // Each message is claimed in its own transaction.
    data::Transaction claim(db);
    // Another run that holds the row sends it; one that sent it already changed its status.
    const data::QueryResult row = db.Execute(
        "SELECT * FROM qmMessages WHERE Id = $1 AND Status = 3 AND IsArchived = 0 FOR UPDATE SKIP LOCKED", {id});
    // A row another run holds, or that is no longer queued, is skipped without commit.
    if (row.RowCount() == 0) continue;
    mail::MailMessage message;
    try {
      message = BuildMailMessage(context, row, id);
    } catch (const std::exception& e) {
      // It would fail at every run and hold up the queue: it goes back to its writer's drafts.
      context.Environment().Settings().LogEvent("Error building message " + std::to_string(id) + ": " + e.what());
      db.Execute("UPDATE qmMessages SET FolderId = $1, Status = $2 WHERE Id = $3",
                 {kDraftsFolder, static_cast<std::int32_t>(TMessageStatus::MESSAGE_STATUS_DRAFT_ONLY), id});
      claim.Commit();
      continue;
    }
    try {
      // An unreachable server ends the whole run, and this row's status is not changed.
      if (!smtp.Send(message)) return;
    } catch (const mail::SmtpSendError& e) {
      context.Environment().Settings().LogEvent(std::string("Error sending message: ") + e.what());
      // A send error skips only this message without a commit, so it stays queued and is picked up
      // again by a later run.
      continue;
    }
    db.Execute("UPDATE qmMessages SET Status = 2 WHERE Id = $1", {id});
    claim.Commit();
  }
}

const contract::TUser* MailableCaller(ServiceContext& context) {
  const contract::TUser* user = context.CurrentUser();
  // Null unless the caller has an email address that lib::IsEmailAddress accepts.
  return user != nullptr && lib::IsEmailAddress(user->Email) ? user : nullptr;
}

bool MailFileToUser(ServiceContext& context, const MailedFile& file) {
  const contract::TUser* user = MailableCaller(context);
  if (user == nullptr) return false;
  context.last_action = "Emailing file to " + user->UserName;
  // A new OutgoingMail, so an unreachable mark from another one does not carry over.
  OutgoingMail smtp(context);
  mail::MailMessage message;
  message.from = smtp.ServerSender();
  message.recipients = std::string(lib::Trim(user->Email));
  message.subject = file.subject;
  message.body = file.body;
  message.mailer = kServerMailer;
  // The file is read before sending; a file that cannot be read raises instead of returning false.
  message.attachments.push_back({file.file_name, FileBytes(file.path)});
  return smtp.Send(message);
}

}  // namespace vex::service
