#include "server/service/mail/mail_fetch.h"

#include <algorithm>
#include <ctime>
#include <future>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>

#include "platform/mail/mail_settings.h"
#include "server/dispatch/event_repository.h"
#include "server/service/mail/message_store.h"
#include "vex/data/timestamp.h"
#include "vex/data/transaction.h"
#include "vex/lib/text.h"
#include "vex/settings/setting_keys.h"
#include "vexlib/events.h"

namespace vex::service {
namespace {

// The advisory lock that makes fetches of one database take turns.
constexpr std::int64_t kMailboxLock = 0x7665782D706F7033;  // "vex-pop3"

// Mails stored in one transaction, so that the round trips of a transaction and of the duplicate
// check are paid once a batch. Fewer than the 64 subtransactions PostgreSQL caches per
// transaction, past which every snapshot slows; and a bound on the memory fetched mails hold.
constexpr std::size_t kMailsPerBatch = 50;
constexpr std::size_t kBytesPerBatch = 16 << 20;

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

// Which of the unique ids stored messages carry, as their first or a later id (where `condition`
// holds for the message q), in one statement.
std::unordered_set<std::string> StoredUids(data::Connection& db, const std::vector<std::string>& ids,
                                           const std::string& condition = "TRUE", std::vector<data::Value> params = {}) {
  std::vector<std::optional<std::string>> cut;
  for (const std::string& id : ids) cut.push_back(CutToColumn(id, 70));
  params.insert(params.begin(), TextArray(cut));
  const data::QueryResult found = db.Execute(
      "SELECT q.UID FROM qmMessages q WHERE q.UID = ANY($1::varchar[]) AND " + condition +
          " UNION SELECT u.UID FROM qmMessageUIDs u JOIN qmMessages q ON q.Id = u.MessageId "
          "WHERE u.UID = ANY($1::varchar[]) AND " + condition,
      params);
  std::unordered_set<std::string> stored;
  for (int i = 0; i < found.RowCount(); ++i) stored.emplace(found.Text(i, 0));
  return stored;
}

bool IsIn(const std::unordered_set<std::string>& stored, const std::string& uid) {
  return !uid.empty() && stored.count(CutToColumn(uid, 70)) > 0;
}

// Further unique ids of stored messages: (message id, unique id) each.
void RecordFurtherIds(data::Connection& db, const std::vector<std::vector<data::Value>>& ids) {
  db.ExecuteEach("INSERT INTO qmMessageUIDs (MessageId, UID) VALUES ($1, $2) ON CONFLICT (UID) DO NOTHING", ids);
}

struct FetchedMail {
  std::string uid;
  mail::IncomingMail mail;
  lib::DateTime sent;       // its date in local time, as the message shows it
  lib::DateTime mail_date;  // its date in UTC to the second; the fetch's for a mail without one
  std::size_t size = 0;     // of the raw mail
};

// What finds a mail stored under no unique id again, whatever the server's zone: the header texts
// as their columns keep them (none for an empty one), and its date in UTC or, without a date, its
// size.
struct HeaderTexts {
  std::optional<std::string> message_id, sender, subject;
  std::optional<std::string> date = {};  // UTC, to the second
  std::optional<std::int32_t> size = {};
  auto operator<=>(const HeaderTexts&) const = default;
};

HeaderTexts HeaderTextsOf(const FetchedMail& fetched) {
  HeaderTexts texts{HeaderColumn(fetched.mail.message_id, 70), HeaderColumn(fetched.mail.from, 255),
                    HeaderColumn(fetched.mail.subject, 255)};
  if (fetched.mail.date) {
    texts.date = data::FormatTimestamp(fetched.mail_date).substr(0, 19);
  } else {
    texts.size = static_cast<std::int32_t>(std::min<std::size_t>(fetched.size, std::numeric_limits<std::int32_t>::max()));
  }
  return texts;
}

// The header texts equal, the coalesced equalities keeping the join to equalities beside the
// exact test.
constexpr std::string_view kSameTexts =
    "q.FolderId = -1 AND coalesce(q.MsgId, '') = coalesce(m.MsgId, '') AND coalesce(q.Sender, '') = coalesce(m.Sender, '') "
    "AND coalesce(q.Subject, '') = coalesce(m.Subject, '') AND q.MsgId IS NOT DISTINCT FROM m.MsgId "
    "AND q.Sender IS NOT DISTINCT FROM m.Sender AND q.Subject IS NOT DISTINCT FROM m.Subject";

// Which mails of the batch were stored before, found by their header texts in one statement. One
// stored under no unique id takes it now (an update only then); one stored under another (a copy,
// or the mailbox renewed its ids) takes it as a further id. So the next fetch passes it over
// unread, and "Delete Mail" removes it.
std::vector<bool> KnownByHeaders(data::Connection& db, const std::vector<FetchedMail>& batch) {
  std::vector<std::optional<std::string>> ids, senders, subjects, dates, sizes, uids;
  for (const FetchedMail& fetched : batch) {
    HeaderTexts texts = HeaderTextsOf(fetched);
    ids.push_back(std::move(texts.message_id));
    senders.push_back(std::move(texts.sender));
    subjects.push_back(std::move(texts.subject));
    dates.push_back(std::move(texts.date));
    sizes.push_back(texts.size ? std::optional(std::to_string(*texts.size)) : std::nullopt);
    uids.push_back(fetched.uid.empty() ? std::nullopt : std::optional(CutToColumn(fetched.uid, 70)));
  }
  const std::string same(kSameTexts);
  const data::QueryResult found = db.Execute(
      "WITH mail AS (SELECT * FROM unnest($1::varchar[], $2::varchar[], $3::varchar[], $4::timestamp[], $5::integer[], "
      "$6::varchar[]) WITH ORDINALITY AS m(MsgId, Sender, Subject, MailDate, MailSize, UID, n)), "
      "found AS (SELECT m.n, q.Id, q.UID AS Stored, m.UID FROM mail m JOIN qmMessages q ON " + same +
          " AND q.MailSize IS NULL AND q.MailDate = m.MailDate WHERE m.MailSize IS NULL "
          "UNION ALL SELECT m.n, q.Id, q.UID, m.UID FROM mail m JOIN qmMessages q ON " + same +
          " AND q.MailSize = m.MailSize WHERE m.MailSize IS NOT NULL) "
          "SELECT DISTINCT ON (n) n, Id, UID, Stored IS NULL FROM found ORDER BY n, Id",
      {TextArray(ids), TextArray(senders), TextArray(subjects), TextArray(dates), TextArray(sizes), TextArray(uids)});
  std::vector<bool> known(batch.size(), false);
  std::vector<std::vector<data::Value>> naming, further;  // the stored mails that take a unique id now
  for (int row = 0; row < found.RowCount(); ++row) {
    known[std::stoul(std::string(found.Text(row, 0))) - 1] = true;
    if (found.IsNull(row, 2)) continue;
    std::vector<data::Value> id{std::stoi(std::string(found.Text(row, 1))), std::string(found.Text(row, 2))};
    (found.Text(row, 3) == "t" ? naming : further).push_back(std::move(id));
  }
  db.ExecuteEach("UPDATE qmMessages SET UID = $2 WHERE Id = $1 AND UID IS NULL", naming);
  RecordFurtherIds(db, further);
  return known;
}

// A mail that failed: its lines in EventLog.txt.
void ReportFailure(ServiceSettings& log, const std::string& last_action, const std::exception& error) {
  log.LogEvent("Last action: " + last_action);
  log.LogEvent(std::string("Error adding message: ") + error.what());
}

// Reads the mailbox on a thread of its own, a batch at a time, while the caller stores the batch
// before; it touches neither the caller's context nor its connection.
class MailboxReader {
 public:
  MailboxReader(ServiceSettings& log, mail::Pop3Session& session, const std::vector<std::string>& ids,
                std::unordered_set<std::string> stored, const LocalClock& clock)
      : log_(log), session_(session), ids_(ids), stored_(std::move(stored)), clock_(clock), next_(session.Count()) {}

  // The next mails not stored yet, from the highest number down; none when the mailbox is done.
  std::vector<FetchedMail> NextBatch() {
    const std::vector<RawMail> raw = RetrieveBatch();
    // Half the batch is read on a thread of its own while this one reads the other half.
    const std::size_t half = raw.size() / 2;
    auto second = std::async(std::launch::async, [&] { return Read(raw, half, raw.size()); });
    std::vector<FetchedMail> batch = Read(raw, 0, half);
    for (FetchedMail& fetched : second.get()) batch.push_back(std::move(fetched));
    return batch;
  }

 private:
  struct RawMail {
    std::string uid;
    std::string text;
  };

  std::vector<RawMail> RetrieveBatch() {
    std::vector<RawMail> batch;
    std::size_t bytes = 0;
    for (; next_ >= 1 && batch.size() < kMailsPerBatch && bytes < kBytesPerBatch; --next_) {
      const std::string& uid = ids_[static_cast<std::size_t>(next_ - 1)];
      if (IsIn(stored_, uid)) continue;
      try {
        batch.push_back({uid, session_.Retrieve(next_)});
        bytes += batch.back().text.size();
      } catch (const std::exception& e) {
        log_.LogEvent(std::string("Error retrieving pop message: ") + e.what());
        ReportFailure(log_, "Pop Retrieve", e);
        // A new session, in case the old one broke.
        try {
          session_.Reconnect();
        } catch (const std::exception& failed) {
          log_.LogEvent(std::string("Error reconnecting to POP server: ") + failed.what());
        }
      }
    }
    return batch;
  }

  // The mails from..to of the batch read; one that cannot be read is reported and left out.
  std::vector<FetchedMail> Read(const std::vector<RawMail>& raw, std::size_t from, std::size_t to) const {
    std::vector<FetchedMail> mails;
    for (std::size_t n = from; n < to; ++n) {
      try {
        mail::IncomingMail mail = mail::ReadMail(raw[n].text);
        const lib::DateTime sent = clock_.Local(mail.date);
        const std::int64_t utc = mail.date.value_or(static_cast<std::int64_t>(std::time(nullptr)));
        mails.push_back({raw[n].uid, std::move(mail), sent, UtcDate(utc), raw[n].text.size()});
      } catch (const std::exception& e) {
        ReportFailure(log_, "Pop Retrieve", e);
      }
    }
    return mails;
  }

  ServiceSettings& log_;
  mail::Pop3Session& session_;
  const std::vector<std::string>& ids_;
  const std::unordered_set<std::string> stored_;
  const LocalClock& clock_;
  int next_;
};

// The mails of the batch not stored before, and the second copies of one of them.
struct NewMails {
  std::vector<MailToStore> mails;
  std::vector<std::pair<std::string, std::size_t>> copies;  // a copy's unique id, the mail it copies
};

// The mails neither known by their header texts nor copies of one earlier in the batch.
NewMails NewMailsOf(data::Connection& db, const std::vector<FetchedMail>& batch) {
  const std::vector<bool> known = KnownByHeaders(db, batch);
  std::map<HeaderTexts, std::size_t> taken;
  NewMails fresh;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (known[i]) continue;
    const FetchedMail& fetched = batch[i];
    const auto [first, is_new] = taken.emplace(HeaderTextsOf(fetched), fresh.mails.size());
    if (!is_new) {
      if (!fetched.uid.empty()) fresh.copies.emplace_back(CutToColumn(fetched.uid, 70), first->second);
      continue;
    }
    StoreRequest request{kInboxFolder, std::nullopt, {contract::TSendOption::sopLeaveStatus},
                         contract::TMessageStatus::MESSAGE_STATUS_UNREAD, fetched.uid, fetched.sent,
                         fetched.mail_date};
    request.mail_size = first->first.size;
    fresh.mails.push_back({&fetched.mail, std::move(request)});
  }
  return fresh;
}

// The copies take the unique ids of their stored mails' messages; a mail not stored has none.
void RecordCopies(data::Connection& db, const NewMails& fresh, const std::vector<std::optional<std::int32_t>>& ids) {
  std::vector<std::vector<data::Value>> further;
  for (const auto& [uid, mail] : fresh.copies)
    if (ids[mail]) further.push_back({*ids[mail], uid});
  RecordFurtherIds(db, further);
}

// Each mail under a savepoint of its own: a mail that fails is undone alone, with its files,
// and reported. The messages' ids; none for a mail that failed.
std::vector<std::optional<std::int32_t>> StoreMailByMail(ServiceContext& context, const std::vector<MailToStore>& mails,
                                                         WrittenFiles& files) {
  data::Connection& db = context.Db();
  std::vector<std::optional<std::int32_t>> ids;
  bool savepoint = false;
  for (const MailToStore& mail : mails) {
    WrittenFiles mail_files;
    // The last mail's savepoint is released as this one's is taken, in one round trip: nested
    // ever deeper, they slowed every statement of the batch.
    db.ExecuteBatch(savepoint ? "RELEASE SAVEPOINT mail; SAVEPOINT mail" : "SAVEPOINT mail");
    savepoint = true;
    try {
      ids.emplace_back(StoreMessages(context, {mail}, mail_files).front());
      files.Adopt(mail_files);
    } catch (const std::exception& e) {
      ReportFailure(context.Environment().Settings(), context.last_action, e);
      db.Execute("ROLLBACK TO SAVEPOINT mail");
      ids.emplace_back();
    }
  }
  return ids;
}

// The batch in one transaction: all its mails together first, a few round trips for all; when
// one fails, the batch again mail by mail, so that only the mail that fails is left out. The
// files of a batch that does not commit go with it.
void StoreBatch(ServiceContext& context, const std::vector<FetchedMail>& batch) {
  data::Connection& db = context.Db();
  for (const bool mail_by_mail : {false, true}) {
    WrittenFiles files;
    try {
      data::Transaction transaction(db);
      // The mails stay in the mailbox until the fetch has made every stored mail durable; and
      // the few statements run for every mail are planned once, not once a mail.
      db.Execute("SELECT set_config('synchronous_commit', 'off', true), "
                 "set_config('plan_cache_mode', 'force_generic_plan', true)");
      const NewMails fresh = NewMailsOf(db, batch);
      std::vector<std::optional<std::int32_t>> ids;
      if (mail_by_mail) {
        ids = StoreMailByMail(context, fresh.mails, files);
      } else {
        for (const std::int32_t id : StoreMessages(context, fresh.mails, files)) ids.emplace_back(id);
      }
      RecordCopies(db, fresh, ids);
      transaction.Commit();
      files.Keep();
      return;
    } catch (const std::exception& e) {
      if (mail_by_mail) ReportFailure(context.Environment().Settings(), context.last_action, e);
    }
  }
}

void RetrieveNewMessages(ServiceContext& context, mail::Pop3Session& session, const std::vector<std::string>& ids) {
  const LocalClock clock(context.Db());
  MailboxReader reader(context.Environment().Settings(), session, ids, StoredUids(context.Db(), ids), clock);
  const auto read_ahead = [&reader] { return std::async(std::launch::async, [&reader] { return reader.NextBatch(); }); };
  // The POP3 server sends the next batch while the database stores this one.
  for (auto coming = read_ahead();;) {
    const std::vector<FetchedMail> batch = coming.get();
    if (batch.empty()) return;
    coming = read_ahead();
    StoreBatch(context, batch);
  }
}

// Only mails stored under one of their unique ids leave the mailbox, counted from their date in
// UTC.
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
      StoredUids(db, ids, "q.MailDate <= (now() AT TIME ZONE 'UTC') - make_interval(days => $2)", {days});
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

bool RetrievePopMail(ServiceContext& context) {
  // A desk that only sends mail has no mailbox: there is nothing to fetch, which is no failure.
  if (lib::Trim(setting::ReadSetting(context.Settings(), setting::kPopServer)).empty()) return true;
  data::Connection& db = context.Db();
  const MailboxLock lock(db);
  if (!lock.Held()) return true;
  const std::int32_t unread_before = UnreadMessageCount(db);
  {
    std::optional<mail::Pop3Session> session;
    try {
      session.emplace(mail::Pop3SettingsFrom(context.Settings()));
    } catch (const std::exception& e) {
      context.Environment().Settings().LogEvent(std::string("Error connecting to POP server: ") + e.what());
      return false;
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
  return true;
}

}  // namespace vex::service
