// Brings a database to the current schema, one migration at a time, while the setting
// "Patch Databases" asks for it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "server/schema/migrations.h"
#include "vex/data/connection.h"

namespace vex::schema {

enum class UpgradeStatus {
  NotRequested,  // the setting was "0": the database was not touched
  Upgraded,      // every migration the database lacked has run (possibly none)
  Failed,        // a migration failed and was rolled back; those before it stay
};

struct UpgradeResult {
  UpgradeStatus status;
  std::string patchDatabases;  // the value to store for "Patch Databases": "0" once upgraded,
                               // else unchanged so that the next server-status query retries
  std::string error;           // which migration failed and the database's message
};

// Runs, in order, each migration whose version is above the database's, each in its own
// transaction under a database-wide lock, so that servers sharing the database upgrade it
// once. patchDatabases is the setting's current value. The connection must not be inside a
// transaction.
UpgradeResult UpgradeDatabase(data::Connection& db, std::string_view patchDatabases);
UpgradeResult UpgradeDatabase(data::Connection& db, std::string_view patchDatabases,
                              std::span<const Migration> migrations);

// The version of the last migration the database holds; 0 for a database without any.
int SchemaVersion(data::Connection& db);

// The migrations of the current schema as one script that a database administrator runs with
// psql on an empty database, in place of the server's upgrade: it records the versions it holds,
// so the server then finds the database current. The build ships it as create_db.sql.
std::string CreateScript(std::span<const Migration> migrations = SchemaMigrations());

}  // namespace vex::schema
