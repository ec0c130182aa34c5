#include "server/schema/upgrade.h"

#include "server/schema/pg_session.h"
#include "server/schema/transaction.h"
#include "vex/data/sql_script.h"

namespace vex::schema {
namespace {

// Any fixed number shared by every server that upgrades this database.
constexpr std::string_view kUpgradeLockKey = "4117060501";

void RunMigration(PGconn* connection, const Migration& migration) {
  for (std::string_view script : migration.scripts) {
    for (const std::string& batch : data::SplitScriptBatches(script)) Execute(connection, batch);
  }
  Execute(connection, "INSERT INTO qmSchemaVersion (Version, Description) VALUES ($1, $2)",
          {std::to_string(migration.version), std::string(migration.description)});
}

}  // namespace

int SchemaVersion(PGconn* connection) {
  const auto exists = ScalarText(Execute(connection, "SELECT to_regclass('qmschemaversion')::text"));
  if (!exists) return 0;
  const auto version = ScalarText(Execute(connection, "SELECT max(Version) FROM qmSchemaVersion"));
  return version ? std::stoi(*version) : 0;
}

UpgradeResult UpgradeDatabase(PGconn* connection, std::string_view patchDatabases) {
  return UpgradeDatabase(connection, patchDatabases, SchemaMigrations());
}

UpgradeResult UpgradeDatabase(PGconn* connection, std::string_view patchDatabases,
                              std::span<const Migration> migrations) {
  if (patchDatabases == "0") return {UpgradeStatus::NotRequested, "0", {}};
  for (const Migration& migration : migrations) {
    try {
      Transaction transaction(connection);
      Execute(connection, "SELECT pg_advisory_xact_lock($1)", {std::string(kUpgradeLockKey)});
      Execute(connection,
              "CREATE TABLE IF NOT EXISTS qmSchemaVersion ("
              " Version integer NOT NULL CONSTRAINT PK_qmSchemaVersion PRIMARY KEY,"
              " Description varchar(255) NOT NULL,"
              " AppliedDate timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP)");
      // Read under the lock: another server may have run this migration meanwhile.
      if (SchemaVersion(connection) >= migration.version) continue;
      RunMigration(connection, migration);
      transaction.Commit();
    } catch (const DatabaseError& error) {
      return {UpgradeStatus::Failed, std::string(patchDatabases),
              "migration " + std::to_string(migration.version) + " (" +
                  std::string(migration.description) + ") failed: " + error.what()};
    }
  }
  return {UpgradeStatus::Upgraded, "0", {}};
}

}  // namespace vex::schema
