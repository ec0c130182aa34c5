/*
 * Turns a user-entered DatabaseLogin into connection settings and opens, creates or patches the
 * database it names. Connections come from the shared ConnectionPool through Connect, or unpooled
 * through ConnectUnpooled, and both give nothing when server, catalog or user is blank.
 * InitializeDatabase acts only when the owner is not yet connected. CreateDatabase first looks for
 * the catalog in the maintenance database, then creates it and runs the create script if it was
 * absent, dropping it again on failure. Only after that does TryConnect open the working
 * connection, and errors are reported through the EventLog callback.
 */
#include "vex/data/connection_helper.h"

#include <algorithm>
#include <cstdlib>

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

// True only for a non-empty run of ASCII digits, so a trailing "db:" or "db:5a" is not read as
// carrying a port.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool IsComplete(const DatabaseLogin& login) {
  return !TrimBlanks(login.server).empty() && !TrimBlanks(login.catalog).empty() &&
         !TrimBlanks(login.user_id).empty();
}

// The host starts as the trimmed server and the port starts empty, while catalog, user and
// password are copied untrimmed. Three forms are split: the local name, optionally followed by a
// backslash and an instance; host:port; and [IPv6]:port. Anything else stays whole as the host.
ConnectionSettings SettingsOf(const DatabaseLogin& login) {
  ConnectionSettings settings{std::string(TrimBlanks(login.server)), "", login.catalog, login.user_id,
                              login.password};
  const std::string_view server = settings.host;
  // Matches the local name alone or followed by a backslash, so a longer name that merely begins
  // with it falls through to the host:port parsing below.
  if (server.starts_with(kLocalServer) &&
      (server.size() == kLocalServer.size() || server[kLocalServer.size()] == '\\')) {
    // libpq's own default (PGHOST, else its socket folder), else TCP on this machine; the
    // instance is the port of one of the machine's clusters.
    const char* environment = std::getenv("PGHOST");
    // The min keeps substr in range when no instance follows, so the bare local name gives an
    // empty port, and the local name plus "\5433" gives port "5433".
    settings.port = std::string(server.substr(std::min(server.size(), kLocalServer.size() + 1)));
    settings.host = environment != nullptr && environment[0] != '\0' ? environment : ",127.0.0.1";
    return settings;
  }
  // The last colon is taken, so "db:5432" gives host "db" and port "5432", and "[::1]:5433" gives
  // host "::1" and port "5433".
  const std::size_t colon = server.rfind(':');
  if (colon != std::string_view::npos && AllDigits(server.substr(colon + 1))) {
    std::string_view host = server.substr(0, colon);
    // A bare "::1" ends in a digit after its last colon, but the remaining ":" still holds a
    // colon, so the whole text stays the host with no port.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
      host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
      return settings;  // an IPv6 address without a port
    }
    settings.port = std::string(server.substr(colon + 1));
    settings.host = std::string(host);
  }
  return settings;
}

ConnectionHelper::ConnectionHelper(ConnectionOwner& owner, ConnectionPool& pool, ScriptSource scripts,
                                   EventLog log)
    : owner_(owner), pool_(pool), scripts_(std::move(scripts)), log_(std::move(log)) {}

// A DataError thrown while creating the database is not caught here and reaches the caller. A
// create failure stops before any connect attempt is made.
InitializeResult ConnectionHelper::InitializeDatabase(PooledConnection& connection,
                                                      const DatabaseLogin& login) {
  if (owner_.IsConnected()) return InitializeResult::kAlreadyConnected;
  if (!CreateDatabase(login)) return InitializeResult::kCreateFailed;
  return TryConnect(connection, login, true) ? InitializeResult::kConnected
                                             : InitializeResult::kConnectFailed;
}

bool ConnectionHelper::TryConnect(PooledConnection& connection, const DatabaseLogin& login,
                                  bool log_errors) {
  // The first blank field, checked in the order server, catalog, user, picks the message; an empty
  // password is allowed.
  const char* missing = TrimBlanks(login.server).empty()    ? "No Server Specified"
                        : TrimBlanks(login.catalog).empty() ? "No Catalog Specified"
                        : TrimBlanks(login.user_id).empty() ? "No Username Provided"
                                                            : nullptr;
  if (missing != nullptr) {
    if (log_errors) log_(std::string("Error initializing database: ") + missing);
    return false;
  }
  try {
    connection = Connect(login);
    // Success is judged by whether the returned handle holds a connection.
    return static_cast<bool>(connection);
  } catch (const DataError& e) {
    if (log_errors) log_("Unable to connect to database: " + lib::OneLine(e.what()));
    return false;
  }
}

PooledConnection ConnectionHelper::Connect(const DatabaseLogin& login) {
  // An incomplete login yields an empty handle without touching the pool.
  if (!IsComplete(login)) return {};
  return pool_.Acquire(SettingsOf(login));
}

// Uses the same login with the catalog swapped for the maintenance database, and throws DataError
// instead of returning an empty handle.
PooledConnection ConnectionHelper::ConnectMaintenance(const DatabaseLogin& login) {
  DatabaseLogin maintenance = login;
  maintenance.catalog = kMaintenanceDatabase;
  PooledConnection connection = Connect(maintenance);
  if (!connection) {
    throw DataError(
        "Unable to connect to master catalog. You need to either provide the sa username/password or "
        "create your databases using the provided create_db.sql script in the Tools directory.");
  }
  return connection;
}

// Returns true when the catalog already exists; otherwise it creates an empty catalog and returns
// false, so the caller knows the schema still has to be built. The name is bound as a parameter in
// the lookup and quoted as an identifier in CREATE.
bool ConnectionHelper::EnsureDatabase(const DatabaseLogin& login) {
  PooledConnection maintenance = ConnectMaintenance(login);
  if (maintenance->Execute("SELECT oid FROM pg_database WHERE datname = $1", {login.catalog}).RowCount() > 0) {
    return true;
  }
  maintenance->ExecuteBatch("CREATE DATABASE " + maintenance->QuoteIdentifier(login.catalog));
  return false;
}

// True when the catalog already existed, or when it was created and its create script succeeded.
bool ConnectionHelper::CreateDatabase(const DatabaseLogin& login) {
  if (EnsureDatabase(login)) return true;
  // A database left half made would count as existing at the next start and never get its
  // schema; it goes again so that a later try starts anew.
  auto drop = [&] {
    PooledConnection maintenance = ConnectMaintenance(login);
    maintenance->ExecuteBatch("DROP DATABASE " + maintenance->QuoteIdentifier(login.catalog) + " WITH (FORCE)");
  };
  bool created = false;
  try {
    // This connection goes back to the pool when the try block ends, before either drop runs.
    PooledConnection connection = Connect(login);
    created = RunScript(*connection, scripts_, kCreateScriptName, log_);
  } catch (...) {
    drop();
    // The original error is rethrown after the drop; if the drop itself throws, that error
    // propagates instead.
    throw;
  }
  if (!created) drop();
  return created;
}

// False both when no connection could be made and when the patch script fails; nothing is dropped
// here.
bool ConnectionHelper::PatchDatabase(const DatabaseLogin& login) {
  PooledConnection connection = Connect(login);
  return connection && RunScript(*connection, scripts_, kPatchScriptName, log_);
}

// Bypasses the pool, so the caller alone owns the connection. Every std::exception from opening
// becomes nullptr, which keeps the noexcept promise.
std::unique_ptr<Connection> ConnectUnpooled(const DatabaseLogin& login) noexcept {
  if (!IsComplete(login)) return nullptr;
  try {
    return std::make_unique<Connection>(SettingsOf(login));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace vex::data
