// Connecting a service instance to its database: the login values from the settings, the
// creation of a missing database through the "postgres" maintenance database with the create
// script, the upgrade script, and the result codes and log texts the first-run set-up and the
// server status report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vex/data/connection_pool.h"
#include "vex/data/script_runner.h"

namespace vex::data {

// The server "(local)" (or "(local)\<port>") is the PostgreSQL server of this machine.
inline constexpr std::string_view kLocalServer = "(local)";

struct DatabaseLogin {
  std::string server;  // host, host:port or [address]:port; a socket folder works as a host
  std::string catalog;
  std::string user_id;
  std::string password;
};

// Whether server, catalog and user id are all given (blanks alone count as none).
bool IsComplete(const DatabaseLogin& login);

// Values go to libpq one by one, so a ";" or "=" in them cannot add settings.
ConnectionSettings SettingsOf(const DatabaseLogin& login);

// The service instance that holds the helper.
class ConnectionOwner {
 public:
  virtual ~ConnectionOwner() = default;
  // Asking may connect: an owner may take its connection on first use.
  virtual bool IsConnected() = 0;
};

enum class InitializeResult : std::uint8_t {
  kConnected = 0,
  kCreateFailed = 1,
  kAlreadyConnected = 2,
  kConnectFailed = 4,
};

inline constexpr std::string_view kCreateScriptName = "CREATE_MSSQL";
inline constexpr std::string_view kPatchScriptName = "PATCH_MSSQL";
inline constexpr std::string_view kMaintenanceDatabase = "postgres";

class ConnectionHelper {
 public:
  ConnectionHelper(ConnectionOwner& owner, ConnectionPool& pool, ScriptSource scripts, EventLog log);

  // Creates the database when it is missing, then connects; `connection` holds it on kConnected.
  InitializeResult InitializeDatabase(PooledConnection& connection, const DatabaseLogin& login);
  // False, and the reason logged when asked, for missing values or a failed connect.
  bool TryConnect(PooledConnection& connection, const DatabaseLogin& login, bool log_errors);
  // A pooled connection, or none when server, catalog or user id is blank; errors are raised.
  PooledConnection Connect(const DatabaseLogin& login);
  // True when the database existed or was created with a create script whose batches all ran;
  // a database whose create script failed is dropped again, so that a later try starts anew.
  bool CreateDatabase(const DatabaseLogin& login);
  // Whether the database existed; creates it (empty) when it did not.
  bool EnsureDatabase(const DatabaseLogin& login);
  // Runs the upgrade script; false when the login is incomplete or a batch failed.
  bool PatchDatabase(const DatabaseLogin& login);

 private:
  PooledConnection ConnectMaintenance(const DatabaseLogin& login);

  ConnectionOwner& owner_;
  ConnectionPool& pool_;
  ScriptSource scripts_;
  EventLog log_;
};

// A connection of its own outside the pool, for the report module; null when the login is
// incomplete or the connect fails. Never raises.
std::unique_ptr<Connection> ConnectUnpooled(const DatabaseLogin& login) noexcept;

}  // namespace vex::data
