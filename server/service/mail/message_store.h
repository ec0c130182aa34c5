// Storing mails as messages of the help desk: the body chosen from its text parts, the help
// call it belongs to (the one its writer filed it under, its tracking tag, or a new call), its
// header texts cut to their columns, and its other parts as files in the message-file folder.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mail/incoming_mail.h"
#include "server/service/core/column_text.h"
#include "server/service/core/service_context.h"
#include "server/service/mail/message_files.h"
#include "vexlib/enums.h"

namespace vex::service {

inline constexpr std::int32_t kInboxFolder = -1;
inline constexpr std::int32_t kSentFolder = -2;
inline constexpr std::int32_t kDraftsFolder = -3;

class SendOptions {
 public:
  SendOptions(std::initializer_list<contract::TSendOption> options = {}) {
    for (contract::TSendOption option : options) bits_ |= Bit(option);
  }
  bool Has(contract::TSendOption option) const { return (bits_ & Bit(option)) != 0; }

 private:
  static unsigned Bit(contract::TSendOption option) { return 1u << static_cast<unsigned>(option); }
  unsigned bits_ = 0;
};

struct StoreRequest {
  std::int32_t folder = kInboxFolder;
  std::optional<std::int32_t> owner;
  SendOptions options;
  contract::TMessageStatus status = contract::TMessageStatus::MESSAGE_STATUS_UNREAD;
  std::string uid;                         // the mailbox's unique id of a fetched mail
  std::optional<lib::DateTime> date_sent;  // the mail's date in local time, when the caller has it
  // What finds a fetched mail again: its date in UTC (the fetch's for a mail without one) and,
  // for a mail without a date, its size.
  std::optional<lib::DateTime> mail_date = {};
  std::optional<std::int32_t> mail_size = {};
  // When `filed`, the call its writer filed the message under (none: no call), and the call
  // whose customer it is for (none: that call's); otherwise the mail's tracking tag or a new
  // call decides.
  bool filed = false;
  std::optional<std::int32_t> call = {};
  std::optional<std::int32_t> customer_call = {};
};

// The call a message goes on, and the call whose customer it is for (HelpcallFate::CustomerCall).
struct FiledCall {
  std::int32_t call = 0;
  std::int32_t customer_call = 0;
};

struct ChosenBody {
  std::string text;
  std::string media_type;
  int index = -1;  // the part it came from; -1 for the mail's own body
  std::optional<FiledCall> tagged_call;  // the existing call whose tracking tag it carries
};

// A call number is a positive 32-bit number; anything else names no call.
std::optional<std::int32_t> CallNumber(std::string_view text);

// The text parts' choice: HTML over plain text, a part carrying the tag of an existing call over
// one without; the mail's own body when it has no text part.
ChosenBody ChooseMessageBody(ServiceContext& context, const mail::IncomingMail& mail);

// The new message's id. Runs in the caller's transaction; a part that cannot be saved raises
// (after its line in EventLog.txt) and leaves none of the mail's files behind.
std::int32_t StoreMessage(ServiceContext& context, const mail::IncomingMail& mail, const StoreRequest& request);

struct MailToStore {
  const mail::IncomingMail* mail;
  StoreRequest request;
};
// Several mails stored as StoreMessage stores one, with the part files left to `files`: the
// caller keeps them once its transaction has committed. Each kind of statement goes to the
// database for all the mails at once (their customers, their new calls, their messages), so
// that many mails cost a few round trips; the first failure raises and leaves the caller's
// transaction to be rolled back. The new messages' ids in order.
std::vector<std::int32_t> StoreMessages(ServiceContext& context, const std::vector<MailToStore>& mails,
                                        WrittenFiles& files);

// Unread, not archived messages in the help desk's inbox.
std::int32_t UnreadMessageCount(data::Connection& db);

// A PostgreSQL array literal of the texts, none written as NULL, bound as one parameter.
std::string TextArray(const std::vector<std::optional<std::string>>& items);

// A header's text as its column keeps it: every run of line breaks (which decoded words may
// hold) one blank, then cut to `characters` when not 0; none for an empty text.
std::optional<std::string> HeaderColumn(std::string_view text, std::size_t characters = 0);

// Seconds since 1970 UTC as a date-time in UTC.
lib::DateTime UtcDate(std::int64_t seconds);

// The database's local time, read once for a run of mails.
class LocalClock {
 public:
  explicit LocalClock(data::Connection& db);
  // The local time of a date (seconds since 1970 UTC); the present time for none.
  lib::DateTime Local(std::optional<std::int64_t> date) const;

 private:
  std::int64_t offset_ = 0;  // seconds from UTC to the database's local time
};

}  // namespace vex::service
