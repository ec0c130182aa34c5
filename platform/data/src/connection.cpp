#include "vex/data/connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <span>

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/data/timestamp.h"
#include "vex/lib/number_text.h"
#include "parameter_text.h"
#include "statement_cache.h"

namespace vex::data {

namespace {

// Type OIDs of bound parameters. Strings and Booleans stay untyped so that the column decides
// (citext comparisons stay case-insensitive, smallint flags take "1"). A double goes as the
// decimal it reads as, so that a numeric column keeps that decimal: PostgreSQL's own conversion
// of a double to numeric keeps 15 significant digits only.
constexpr Oid kUnknownOid = 0;
// Statements kept prepared per session; the least recently used goes beyond.
constexpr std::size_t kPreparedStatements = 256;
constexpr Oid kInt4Oid = 23, kInt8Oid = 20, kNumericOid = 1700, kTimestampOid = 1114, kByteaOid = 17;

std::string TrimMessage(const char* message) {
  return std::string(TrimBlanks(message != nullptr ? message : ""));
}

void IgnoreNotice(void*, const char*) {}

struct BoundParams {
  std::vector<Oid> types;
  std::vector<std::string> texts;
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;

  explicit BoundParams(std::span<const Value> params) {
    const std::size_t n = params.size();
    types.resize(n);
    texts.resize(n);
    values.resize(n);
    lengths.resize(n);
    formats.resize(n);
    for (std::size_t i = 0; i < n; ++i) Bind(i, params[i]);
  }

  void Bind(std::size_t i, const Value& v) {
    if (v.IsNull()) {
      types[i] = kUnknownOid;
      values[i] = nullptr;
      return;
    }
    if (v.Holds<Blob>()) {
      types[i] = kByteaOid;
      formats[i] = 1;
      // An empty vector's data() may be null, which libpq would read as SQL NULL.
      static const char kNoBytes = 0;
      values[i] = v.AsBlob().empty() ? &kNoBytes : reinterpret_cast<const char*>(v.AsBlob().data());
      lengths[i] = static_cast<int>(v.AsBlob().size());
      return;
    }
    types[i] = v.Holds<std::int32_t>()    ? kInt4Oid
               : v.Holds<std::int64_t>()  ? kInt8Oid
               : v.Holds<double>()        ? kNumericOid
               : v.Holds<lib::DateTime>() ? kTimestampOid
                                          : kUnknownOid;
    texts[i] = ParameterText(v);
    values[i] = texts[i].c_str();
  }
};

}  // namespace

std::string ParameterText(const Value& v) {
  if (v.Holds<std::int32_t>()) return std::to_string(v.AsInt32());
  if (v.Holds<std::int64_t>()) return std::to_string(v.AsInt64());
  if (v.Holds<double>()) return lib::FormatDouble(v.AsDouble());
  if (v.Holds<bool>()) return v.AsBoolean() ? "1" : "0";
  if (v.Holds<lib::DateTime>()) return FormatTimestamp(v.AsDateTime());
  // libpq reads text parameters up to their first NUL: refuse rather than cut.
  if (v.AsString().find('\0') != std::string::npos) {
    throw DataError("A text parameter may not contain a NUL character");
  }
  return v.AsString();
}

void QueryResult::Free::operator()(pg_result* r) const { PQclear(r); }

QueryResult::QueryResult(pg_result* result) : result_(result) {}

int QueryResult::RowCount() const { return PQntuples(result_.get()); }
int QueryResult::ColumnCount() const { return PQnfields(result_.get()); }
std::string_view QueryResult::ColumnName(int column) const { return PQfname(result_.get(), column); }

std::uint32_t QueryResult::ColumnType(int column) const { return PQftype(result_.get(), column); }

std::optional<int> QueryResult::FindColumn(std::string_view name) const {
  for (int c = 0; c < ColumnCount(); ++c) {
    if (EqualsIgnoringCase(ColumnName(c), name)) return c;
  }
  return std::nullopt;
}

bool QueryResult::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }

std::string_view QueryResult::Text(int row, int column) const {
  return {PQgetvalue(result_.get(), row, column),
          static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
}

std::int64_t QueryResult::AffectedRows() const {
  const std::string_view text = PQcmdTuples(result_.get());
  std::int64_t rows = 0;
  std::from_chars(text.data(), text.data() + text.size(), rows);
  return rows;
}

namespace {

// The zone this process runs in (TZ, else the target of /etc/localtime), so that the session's
// LOCALTIMESTAMP is the server's local time as the stored timestamps are; empty when unknown.
std::string LocalTimeZone() {
  std::string zone;
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    zone = tz[0] == ':' ? tz + 1 : tz;
  } else {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
    if (const std::size_t at = target.find("zoneinfo/"); at != std::string::npos) zone = target.substr(at + 9);
  }
  const bool plain = !zone.empty() && zone.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                             "0123456789_/+-") == std::string::npos;
  return plain ? zone : "";
}

}  // namespace

Connection::Connection(const ConnectionSettings& settings)
    : settings_(settings), statements_(std::make_unique<StatementCache>(kPreparedStatements)) {
  // ISO dates for the result reader; standard strings so that a backslash in a validated
  // literal never escapes its closing quote.
  std::string options = "-c DateStyle=ISO -c standard_conforming_strings=on";
  if (const std::string zone = LocalTimeZone(); !zone.empty()) options += " -c TimeZone=" + zone;
  const char* keywords[] = {"host", "port", "dbname", "user", "password", "client_encoding",
                            "application_name", "options", nullptr};
  const char* values[] = {settings.host.c_str(), settings.port.c_str(), settings.dbname.c_str(),
                          settings.user.c_str(), settings.password.c_str(), "UTF8", "vex",
                          options.c_str(), nullptr};
  conn_ = PQconnectdbParams(keywords, values, 0);
  if (conn_ == nullptr) throw DatabaseError("Out of memory while connecting to the database", "");
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string message = TrimMessage(PQerrorMessage(conn_));
    PQfinish(conn_);
    throw DatabaseError(message, "");
  }
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  cancel_ = PQgetCancel(conn_);
}

Connection::~Connection() {
  if (cancel_ != nullptr) PQfreeCancel(cancel_);
  PQfinish(conn_);
}

void Connection::Interrupt() {
  interrupted_ = true;
  char error[256];
  if (cancel_ != nullptr) PQcancel(cancel_, error, sizeof error);
}

void Connection::RefuseWhenInterrupted() const {
  if (interrupted_) throw DatabaseError("The server is stopping: the statement was not run", "57P01");
}

QueryResult Connection::Checked(PGresult* raw, Empty empty) const {
  QueryResult result(raw);
  std::string message;
  std::string sql_state;
  if (raw == nullptr) {
    message = TrimMessage(PQerrorMessage(conn_));
  } else if (const ExecStatusType status = PQresultStatus(raw); status == PGRES_EMPTY_QUERY && empty == Empty::kAllowed) {
    return result;
  } else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    const char* primary = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    // The primary message exactly as raised: a trigger's refusal text may end in a blank.
    message = primary != nullptr ? std::string(primary) : TrimMessage(PQresultErrorMessage(raw));
    sql_state = state != nullptr ? state : "";
  } else {
    return result;
  }
  throw DatabaseError(error_text_ ? error_text_(message, sql_state) : message, sql_state, message);
}

namespace {
std::string StatementText(std::string_view sql) {
  if (sql.find('\0') != std::string_view::npos) throw DataError("A statement may not contain a NUL character");
  return std::string(sql);
}
}  // namespace

namespace {
// The statement text and its parameter types: the same text bound with other types is another
// statement to the server.
std::string StatementKey(const std::string& text, const std::vector<Oid>& types) {
  std::string key = text;
  for (const Oid type : types) key += '\0' + std::to_string(type);
  return key;
}

// The schema changed the result shape under a prepared statement; the server refuses before
// running it.
bool IsStalePlan(const PGresult* raw) {
  const char* state = raw != nullptr ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
  return state != nullptr && std::string_view(state) == "0A000";
}
}  // namespace

QueryResult Connection::Execute(std::string_view sql, const std::vector<Value>& params) {
  RefuseWhenInterrupted();
  const BoundParams bound(params);
  const std::string text = StatementText(sql);
  const int count = static_cast<int>(params.size());
  const auto run_unnamed = [&] {
    return PQexecParams(conn_, text.c_str(), count, bound.types.data(), bound.values.data(),
                        bound.lengths.data(), bound.formats.data(), 0);
  };
  DeallocateStale();
  const std::string key = StatementKey(text, bound.types);
  const StatementCache::Use use = statements_->Find(key);
  if (use.name.empty()) return Checked(run_unnamed());
  if (!use.prepared) {
    PGresult* prepared = PQprepare(conn_, use.name.c_str(), text.c_str(), count, bound.types.data());
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) statements_->Forget(key);
    Checked(prepared);
    statements_->MarkPrepared(key);
  }
  PGresult* raw = PQexecPrepared(conn_, use.name.c_str(), count, bound.values.data(), bound.lengths.data(),
                                 bound.formats.data(), 0);
  if (IsStalePlan(raw)) {
    statements_->Forget(key);
    // Outside a transaction the refused statement changed nothing and may run again, planned
    // afresh; inside one it has aborted the transaction, which must fail as any error does.
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) {
      PQclear(raw);
      raw = run_unnamed();
    }
  }
  return Checked(raw);
}

QueryResult Connection::Execute(const ParsedSql& sql, const NamedValues& values) {
  return Execute(sql.text, BindParameters(sql, values));
}

void Connection::ExecuteEach(std::string_view sql, const std::vector<std::vector<Value>>& params,
                             const Answered& answered) {
  std::vector<Statement> statements;
  statements.reserve(params.size());
  for (const std::vector<Value>& set : params) statements.push_back({sql, set});
  ExecuteAll(statements, answered);
}

void Connection::ExecuteAll(const std::vector<Statement>& statements, const Answered& answered) {
  if (statements.empty()) return;
  // One statement is one round trip either way; Execute also plans a statement afresh that a
  // schema change made stale outside a transaction.
  if (statements.size() == 1) {
    const Statement& only = statements.front();
    QueryResult answer = Execute(only.sql, {only.params.begin(), only.params.end()});
    if (answered) answered(0, std::move(answer));
    return;
  }
  RefuseWhenInterrupted();
  std::vector<std::string> texts;
  std::vector<BoundParams> bound;
  texts.reserve(statements.size());
  bound.reserve(statements.size());  // never moved after: their values point into their own texts
  for (const Statement& statement : statements) {
    texts.push_back(StatementText(statement.sql));
    bound.emplace_back(statement.params);
  }
  DeallocateStale();
  if (PQenterPipelineMode(conn_) != 1) throw DatabaseError(TrimMessage(PQerrorMessage(conn_)), "");
  // What each answer of the pipeline stands for: the preparing of a statement, or a statement.
  struct Answer {
    std::string key;
    bool prepare = false;
    std::size_t statement = 0;
  };
  std::vector<Answer> answers;
  std::set<std::string> preparing;
  bool sent = true;
  for (std::size_t n = 0; n < bound.size() && sent; ++n) {
    const std::string& text = texts[n];
    const BoundParams& set = bound[n];
    const int count = static_cast<int>(set.values.size());
    std::string key = StatementKey(text, set.types);
    const StatementCache::Use use = statements_->Find(key);
    if (use.name.empty()) {
      sent = PQsendQueryParams(conn_, text.c_str(), count, set.types.data(), set.values.data(), set.lengths.data(),
                               set.formats.data(), 0) == 1;
    } else {
      if (!use.prepared && preparing.insert(key).second) {
        sent = PQsendPrepare(conn_, use.name.c_str(), text.c_str(), count, set.types.data()) == 1;
        answers.push_back({key, true});
      }
      sent = sent && PQsendQueryPrepared(conn_, use.name.c_str(), count, set.values.data(), set.lengths.data(),
                                         set.formats.data(), 0) == 1;
    }
    answers.push_back({std::move(key), false, n});
  }
  sent = sent && PQpipelineSync(conn_) == 1;
  std::exception_ptr failure;
  if (!sent) failure = std::make_exception_ptr(DatabaseError(TrimMessage(PQerrorMessage(conn_)), ""));
  // Every answer is read, also after a failure, so that the connection leaves pipeline mode
  // ready for the next statement.
  for (const Answer& answer : answers) {
    if (!sent) break;
    PGresult* raw = PQgetResult(conn_);
    while (PGresult* end = PQgetResult(conn_)) PQclear(end);
    const ExecStatusType status = PQresultStatus(raw);
    if (answer.prepare && status == PGRES_COMMAND_OK) statements_->MarkPrepared(answer.key);
    if ((answer.prepare && status != PGRES_COMMAND_OK) || IsStalePlan(raw)) statements_->Forget(answer.key);
    try {
      QueryResult result = status == PGRES_PIPELINE_ABORTED ? QueryResult(raw) : Checked(raw);
      if (!answer.prepare && !failure && answered) answered(answer.statement, std::move(result));
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (sent) PQclear(PQgetResult(conn_));  // the pipeline's end
  if (PQexitPipelineMode(conn_) != 1 && !failure)
    failure = std::make_exception_ptr(DatabaseError(TrimMessage(PQerrorMessage(conn_)), ""));
  if (failure) std::rethrow_exception(failure);
}

void Connection::ExecuteEach(const ParsedSql& sql, const std::vector<NamedValues>& values, const Answered& answered) {
  std::vector<std::vector<Value>> params;
  params.reserve(values.size());
  for (const NamedValues& set : values) params.push_back(BindParameters(sql, set));
  ExecuteEach(sql.text, params, answered);
}

void Connection::DeallocateStale() {
  // Only outside a transaction, where a failure cannot abort the caller's work; one that fails
  // all the same leaves the names to the session's end.
  if (!statements_->HasStale() || PQtransactionStatus(conn_) != PQTRANS_IDLE) return;
  std::string sql;
  for (const std::string& name : statements_->TakeStale()) sql += "DEALLOCATE " + name + ";";
  PQclear(PQexec(conn_, sql.c_str()));
}

void Connection::ExecuteBatch(std::string_view sql) {
  RefuseWhenInterrupted();
  Checked(PQexec(conn_, StatementText(sql).c_str()), Empty::kAllowed);
}

bool Connection::InTransaction() const {
  const PGTransactionStatusType status = PQtransactionStatus(conn_);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

bool Connection::InFailedTransaction() const {
  return PQtransactionStatus(conn_) == PQTRANS_INERROR;
}

bool Connection::IsBroken() const {
  if (PQstatus(conn_) != CONNECTION_OK) return true;
  // An idle session is sent nothing unless the server is ending it: its farewell, or the end of
  // the stream, waiting on the socket means it is gone even when the end has not come yet.
  pollfd waiting{.fd = PQsocket(conn_), .events = POLLIN, .revents = 0};
  return poll(&waiting, 1, 0) != 0;
}

int Connection::BackendPid() const { return PQbackendPID(conn_); }

std::string Connection::QuoteIdentifier(std::string_view name) const {
  char* quoted = PQescapeIdentifier(conn_, name.data(), name.size());
  if (quoted == nullptr) throw DatabaseError(TrimMessage(PQerrorMessage(conn_)), "");
  std::string result(quoted);
  PQfreemem(quoted);
  return result;
}

}  // namespace vex::data
