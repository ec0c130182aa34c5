#include "server/schema/upgrade.h"

#include <cstdint>
#include <optional>

#include "vex/data/errors.h"
#include "vex/data/sql_script.h"
#include "vex/data/transaction.h"

namespace vex::schema {
namespace {

// Any fixed number shared by every server that upgrades this database.
constexpr std::int64_t kUpgradeLockKey = 4117060501;

void RunMigration(data::Connection& db, const Migration& migration) {
  for (std::string_view script : migration.scripts) {
    for (const std::string& batch : data::SplitScriptBatches(script)) db.ExecuteBatch(batch);
  }
  db.Execute("INSERT INTO qmSchemaVersion (Version, Description) VALUES ($1, $2)",
             {migration.version, migration.description});
}

// The first column of the first row; nullopt when it is null or there is no row.
std::optional<std::string> Scalar(const data::QueryResult& result) {
  if (result.RowCount() == 0 || result.IsNull(0, 0)) return std::nullopt;
  return std::string(result.Text(0, 0));
}

}  // namespace

int SchemaVersion(data::Connection& db) {
  const auto exists = Scalar(db.Execute("SELECT to_regclass('qmschemaversion')::text"));
  if (!exists) return 0;
  const auto version = Scalar(db.Execute("SELECT max(Version) FROM qmSchemaVersion"));
  return version ? std::stoi(*version) : 0;
}

UpgradeResult UpgradeDatabase(data::Connection& db, std::string_view patchDatabases) {
  return UpgradeDatabase(db, patchDatabases, SchemaMigrations());
}

UpgradeResult UpgradeDatabase(data::Connection& db, std::string_view patchDatabases,
                              std::span<const Migration> migrations) {
  if (patchDatabases == "0") return {UpgradeStatus::NotRequested, "0", {}};
  bool loaded_rows = false;
  for (const Migration& migration : migrations) {
    try {
      data::Transaction transaction(db);
      db.Execute("SELECT pg_advisory_xact_lock($1)", {kUpgradeLockKey});
      db.Execute("CREATE TABLE IF NOT EXISTS qmSchemaVersion ("
                 " Version integer NOT NULL CONSTRAINT PK_qmSchemaVersion PRIMARY KEY,"
                 " Description varchar(255) NOT NULL,"
                 " AppliedDate timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP)");
      // Read under the lock: another server may have run this migration meanwhile.
      if (SchemaVersion(db) >= migration.version) continue;
      RunMigration(db, migration);
      transaction.Commit();
      loaded_rows = loaded_rows || migration.loads_rows;
    } catch (const data::DatabaseError& error) {
      return {UpgradeStatus::Failed, std::string(patchDatabases),
              "migration " + std::to_string(migration.version) + " (" +
                  std::string(migration.description) + ") failed: " + error.what()};
    }
  }
  // The planner would otherwise judge the new rows by the tables' earlier statistics until the
  // automatic analysis comes round.
  if (loaded_rows) db.ExecuteBatch("ANALYZE");
  return {UpgradeStatus::Upgraded, "0", {}};
}

}  // namespace vex::schema
