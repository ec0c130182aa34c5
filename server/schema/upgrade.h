// Brings a database to the current schema, one migration at a time, as the versions the database
// records of its own schema decide.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "server/schema/migrations.h"
#include "vex/data/connection.h"

namespace vex::schema {

enum class UpgradeStatus {
  Upgraded,  // every migration the database lacked has run (possibly none)
  Failed,    // a migration failed and was rolled back; those before it stay
  Newer,     // the database records a migration beyond the last one given: nothing ran
};

struct UpgradeResult {
  UpgradeStatus status;
  int databaseVersion;  // what the database records: after the run, or up to the failed migration
  int knownVersion;     // the last migration given
  std::string error;    // which migration (or step of the upgrade for it) failed, and the database's own message
};

// Told of each migration before its transaction takes the lock.
using MigrationStart = std::function<void(const Migration&)>;

// Runs, in order, each migration whose version is above the database's, each in its own
// transaction under a database-wide lock, so that servers sharing the database upgrade it
// once. The connection must not be inside a transaction.
UpgradeResult UpgradeDatabase(data::Connection& db, std::span<const Migration> migrations = SchemaMigrations(),
                              const MigrationStart& starting = {});

// The version of the last migration the database holds; 0 for a database without any.
int SchemaVersion(data::Connection& db);

// The migrations of the current schema as one script that a database administrator runs with
// psql on an empty database, in place of the server's upgrade: it records the versions it holds,
// so the server then finds the database current. The build ships it as create_db.sql.
std::string CreateScript(std::span<const Migration> migrations = SchemaMigrations());

}  // namespace vex::schema
