// An RAII PostgreSQL connection over libpq: keyword-array connect, statements with bound
// parameters only (values never enter the statement text), and parameterless batches for the
// schema scripts. A statement run again is prepared once per session, so the server plans it
// once rather than on every call.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/named_params.h"
#include "vex/data/value.h"

struct pg_cancel;
struct pg_conn;
struct pg_result;

namespace vex::data {

// Empty values leave libpq to its defaults and PG* environment variables.
struct ConnectionSettings {
  std::string host;  // a host name, an address or a socket folder
  std::string port;
  std::string dbname;
  std::string user;
  std::string password;
  bool operator==(const ConnectionSettings&) const = default;
};

class QueryResult {
 public:
  explicit QueryResult(pg_result* result);
  QueryResult(QueryResult&&) noexcept = default;
  QueryResult& operator=(QueryResult&&) noexcept = default;

  int RowCount() const;
  int ColumnCount() const;
  std::string_view ColumnName(int column) const;
  std::uint32_t ColumnType(int column) const;  // the column's type OID
  std::optional<int> FindColumn(std::string_view name) const;  // without regard to case
  bool IsNull(int row, int column) const;
  std::string_view Text(int row, int column) const;
  std::int64_t AffectedRows() const;

 private:
  struct Free {
    void operator()(pg_result* r) const;
  };
  std::unique_ptr<pg_result, Free> result_;
};

class StatementCache;

class Connection {
 public:
  // Raises DatabaseError when the server cannot be reached or refuses the login.
  explicit Connection(const ConnectionSettings& settings);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // One statement with $n placeholders; raises DatabaseError with the server's SQLSTATE.
  QueryResult Execute(std::string_view sql, const std::vector<Value>& params = {});
  QueryResult Execute(const ParsedSql& sql, const NamedValues& values);
  // One statement for each set of parameters, all sent before the first answer is read (libpq's
  // pipeline mode), so that they cost one round trip together. `answered` takes the answers in
  // order as they arrive, while the server works on the rest. The first failure, of a statement
  // or of `answered`, raises once every answer is read; the statements after a failing one do
  // not run, and outside a transaction it undoes them all.
  using Answered = std::function<void(std::size_t set, QueryResult answer)>;
  void ExecuteEach(std::string_view sql, const std::vector<std::vector<Value>>& params, const Answered& answered = {});
  void ExecuteEach(const ParsedSql& sql, const std::vector<NamedValues>& values, const Answered& answered = {});
  // Different statements sent together as ExecuteEach sends one; `answered` takes each one's
  // answer with its index. The texts and values must outlive the call.
  struct Statement {
    std::string_view sql;
    std::span<const Value> params;
  };
  void ExecuteAll(const std::vector<Statement>& statements, const Answered& answered = {});
  // Several statements without parameters, as a script batch holds them.
  void ExecuteBatch(std::string_view sql);

  // Cancels the statement running on this connection and makes every later one raise at once:
  // the server is stopping. Safe from any thread.
  void Interrupt();
  bool IsInterrupted() const { return interrupted_; }

  bool InTransaction() const;  // open, or failed and waiting for a rollback
  bool InFailedTransaction() const;
  // The session has ended, or the server is ending it: an idle session is sent nothing else.
  bool IsBroken() const;
  int BackendPid() const;
  const ConnectionSettings& Settings() const { return settings_; }
  // The name as a delimited identifier (PQescapeIdentifier).
  std::string QuoteIdentifier(std::string_view name) const;
  // The text a failed statement raises its DatabaseError with, from the server's message and
  // SQLSTATE; unset, the server's message. A service that must not show the server's texts to
  // its callers sets it for the time it holds the connection.
  using ErrorText = std::function<std::string(const std::string& message, const std::string& sql_state)>;
  void SetErrorText(ErrorText text) { error_text_ = std::move(text); }

  // The libpq handle, for code that must speak libpq itself (tests that prepare and describe
  // the declared statements); it stays owned by this connection.
  pg_conn* Native() { return conn_; }

 private:
  // A batch of comments alone is empty, not an error.
  enum class Empty : bool { kError, kAllowed };
  QueryResult Checked(pg_result* raw, Empty empty = Empty::kError) const;
  // Deallocates the prepared statements the cache has let go.
  void DeallocateStale();
  void RefuseWhenInterrupted() const;

  ConnectionSettings settings_;
  pg_conn* conn_ = nullptr;
  pg_cancel* cancel_ = nullptr;  // made at connecting: PQcancel is what another thread may call
  std::atomic<bool> interrupted_{false};
  ErrorText error_text_;
  std::unique_ptr<StatementCache> statements_;  // dies with the session, as its statements do
};

}  // namespace vex::data
