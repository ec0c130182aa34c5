#include "server/service/mail/mail_fetch.h"

#include <unordered_set>

#include "platform/mail/mail_settings.h"
#include "server/dispatch/event_repository.h"
#include "server/service/mail/message_store.h"
#include "vex/data/transaction.h"
#include "vex/settings/setting_keys.h"
#include "vexlib/events.h"

namespace vex::service {
namespace {

// The advisory lock that makes fetches of one database take turns.
constexpr std::int64_t kMailboxLock = 0x7665782D706F7033;  // "vex-pop3"

class MailboxLock {
 public:
  explicit MailboxLock(data::Connection& db) : db_(db) {
    held_ = db.Execute("SELECT pg_try_advisory_lock($1)", {kMailboxLock}).Text(0, 0) == "t";
  }
  ~MailboxLock() {
    try {
      if (held_) db_.Execute("SELECT pg_advisory_unlock($1)", {kMailboxLock});
    } catch (...) {
      // A connection that broke holds no lock any more.
    }
  }
  bool Held() const { return held_; }

 private:
  data::Connection& db_;
  bool held_ = false;
};

// A PostgreSQL text array of the ids; unique ids are printable ASCII, quoted all the same.
std::string TextArray(const std::vector<std::string>& items) {
  std::string array = "{";
  for (const std::string& item : items) {
    array += array.size() > 1 ? ",\"" : "\"";
    for (char c : CutToColumn(item, 70)) {
      if (c == '"' || c == '\\') array += '\\';
      array += c;
    }
    array += '"';
  }
  return array + "}";
}

// Which of the unique ids stored messages carry (where `condition` holds), in one statement.
std::unordered_set<std::string> StoredUids(data::Connection& db, const std::vector<std::string>& ids,
                                           const std::string& condition = "TRUE", std::vector<data::Value> params = {}) {
  params.insert(params.begin(), TextArray(ids));
  const data::QueryResult found =
      db.Execute("SELECT DISTINCT UID FROM qmMessages WHERE UID = ANY($1::varchar[]) AND " + condition, params);
  std::unordered_set<std::string> stored;
  for (int i = 0; i < found.RowCount(); ++i) stored.emplace(found.Text(i, 0));
  return stored;
}

bool IsIn(const std::unordered_set<std::string>& stored, const std::string& uid) {
  return !uid.empty() && stored.count(CutToColumn(uid, 70)) > 0;
}

// The same mail stored before under no unique id: the cut header texts and the date to the
// second match. It takes the unique id now, so the next fetch passes it over unread.
bool KnownByHeaders(data::Connection& db, const mail::IncomingMail& mail, const std::string& uid, lib::DateTime sent) {
  const auto text = [](const std::string& value, std::size_t column) {
    return value.empty() ? data::Value() : data::Value(CutToColumn(value, column));
  };
  const data::QueryResult found = db.Execute(
      "SELECT Id FROM qmMessages WHERE MsgId IS NOT DISTINCT FROM $1 AND Sender IS NOT DISTINCT FROM $2 "
      "AND Subject IS NOT DISTINCT FROM $3 AND date_trunc('second', DateSent) = date_trunc('second', $4::timestamp) "
      "AND FolderId = -1 LIMIT 1",
      {text(mail.message_id, 70), text(mail.from, 255), text(mail.subject, 255), sent});
  if (found.RowCount() == 0) return false;
  if (!uid.empty())
    db.Execute("UPDATE qmMessages SET UID = $1 WHERE Id = $2::integer AND UID IS NULL",
               {CutToColumn(uid, 70), std::string(found.Text(0, 0))});
  return true;
}

void RetrieveNewMessages(ServiceContext& context, mail::Pop3Session& session, const std::vector<std::string>& ids) {
  data::Connection& db = context.Db();
  ServiceSettings& log = context.Environment().Settings();
  const LocalClock clock(db);
  const std::unordered_set<std::string> stored = StoredUids(db, ids);
  for (int number = session.Count(); number >= 1; --number) {
    const std::string& uid = ids[static_cast<std::size_t>(number - 1)];
    if (IsIn(stored, uid)) continue;
    try {
      context.last_action = "Pop Retrieve";
      std::string raw;
      try {
        raw = session.Retrieve(number);
      } catch (const std::exception& e) {
        log.LogEvent(std::string("Error retrieving pop message: ") + e.what());
        throw;
      }
      const mail::IncomingMail mail = mail::ReadMail(raw);
      const lib::DateTime sent = clock.Local(mail.date);
      data::RunInTransaction(db, [&](data::Connection&) {
        // The mail stays in the mailbox until the fetch has made every stored mail durable.
        db.Execute("SET LOCAL synchronous_commit TO OFF");
        if (KnownByHeaders(db, mail, uid, sent)) return;
        StoreMessage(context, mail,
                     {kInboxFolder, std::nullopt, {contract::TSendOption::sopLeaveStatus},
                      contract::TMessageStatus::MESSAGE_STATUS_UNREAD, "", uid, sent});
      });
    } catch (const std::exception& e) {
      log.LogEvent("Last action: " + context.last_action);
      log.LogEvent(std::string("Error adding message: ") + e.what());
      try {
        session.Reconnect();
      } catch (const std::exception& failed) {
        log.LogEvent(std::string("Error reconnecting to POP server: ") + failed.what());
      }
    }
  }
}

// Only mails stored under their unique id leave the mailbox, counted from their date.
void DeleteOldMessages(ServiceContext& context, mail::Pop3Session& session, const std::vector<std::string>& ids) {
  const SettingsFile settings = context.Settings();
  if (!setting::ReadSetting(settings, setting::kDeleteMail)) return;
  const int days = setting::ReadSetting(settings, setting::kDeleteMailInterval);
  context.last_action = "Retrieve message header";
  data::Connection& db = context.Db();
  // A transaction of its own with a synchronous commit, which makes every stored mail's commit
  // before it durable too.
  db.Execute("SELECT txid_current()");
  const std::unordered_set<std::string> old =
      StoredUids(db, ids, "DateSent <= LOCALTIMESTAMP - make_interval(days => $2)", {days});
  for (int number = session.Count(); number >= 1; --number) {
    if (!IsIn(old, ids[static_cast<std::size_t>(number - 1)])) continue;
    context.last_action = "Delete message";
    session.Delete(number);
  }
}

void AnnounceNewMessages(ServiceContext& context, std::int32_t unread) {
  dispatch::InMemoryEventRepository* events = context.Events();
  if (events == nullptr) return;
  auto writer = events->CreateWriter(contract::TVexServerEvent_Writer::kSinkGuid);
  static_cast<contract::TVexServerEvent_Writer&>(*writer).OnNewMessages(context.Client(), unread);
}

}  // namespace

void RetrievePopMail(ServiceContext& context) {
  data::Connection& db = context.Db();
  const MailboxLock lock(db);
  if (!lock.Held()) return;
  const std::int32_t unread_before = UnreadMessageCount(db);
  {
    std::optional<mail::Pop3Session> session;
    try {
      session.emplace(mail::Pop3SettingsFrom(context.Settings()));
    } catch (const std::exception& e) {
      context.Environment().Settings().LogEvent(std::string("Error connecting to POP server: ") + e.what());
      return;
    }
    if (session->Count() > 0) {
      std::vector<std::string> ids;
      try {
        context.last_action = "Retrieve POP header";
        ids = session->UniqueIds();
      } catch (const std::exception& e) {
        context.Environment().Settings().LogEvent(std::string("Error retrieving pop header: ") + e.what());
        throw;
      }
      RetrieveNewMessages(context, *session, ids);
      DeleteOldMessages(context, *session, ids);
    }
  }  // QUIT: the deletions take effect
  const std::int32_t unread = UnreadMessageCount(db);
  if (unread > unread_before) AnnounceNewMessages(context, unread);
}

}  // namespace vex::service
