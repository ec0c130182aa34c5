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

constexpr std::string_view kVersionTable =
    "CREATE TABLE IF NOT EXISTS qmSchemaVersion ("
    " Version integer NOT NULL CONSTRAINT PK_qmSchemaVersion PRIMARY KEY,"
    " Description varchar(255) NOT NULL,"
    " AppliedDate timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP)";

void RunMigration(data::Connection& db, const Migration& migration) {
  for (std::string_view script : migration.scripts) {
    for (const std::string& batch : data::SplitScriptBatches(script)) db.ExecuteBatch(batch);
  }
  db.Execute("INSERT INTO qmSchemaVersion (Version, Description) VALUES ($1, $2)",
             {migration.version, migration.description});
}

// Our own descriptions as a string literal (standard strings: only quotes are doubled).
std::string Literal(std::string_view text) {
  std::string literal = "'";
  for (char c : text) literal.append(c == '\'' ? 2 : 1, c);
  return literal + "'";
}

// The first column of the first row; nullopt when it is null or there is no row.
std::optional<std::string> Scalar(const data::QueryResult& result) {
  if (result.RowCount() == 0 || result.IsNull(0, 0)) return std::nullopt;
  return std::string(result.Text(0, 0));
}

bool HasVersionTable(data::Connection& db) {
  return Scalar(db.Execute("SELECT to_regclass('qmschemaversion')::text")).has_value();
}

}  // namespace

int SchemaVersion(data::Connection& db) {
  if (!HasVersionTable(db)) return 0;
  const auto version = Scalar(db.Execute("SELECT max(Version) FROM qmSchemaVersion"));
  return version ? std::stoi(*version) : 0;
}

UpgradeResult UpgradeDatabase(data::Connection& db, std::span<const Migration> migrations,
                              const MigrationStart& starting) {
  const int known = migrations.empty() ? 0 : migrations.back().version;
  int recorded = SchemaVersion(db);
  // A current catalogue needs nothing, not even the lock or the version table's creation, which
  // a login that may read and write the catalogue but not create in its schema is refused.
  if (recorded > known) return {UpgradeStatus::Newer, recorded, known, {}};
  if (recorded == known) return {UpgradeStatus::Upgraded, recorded, known, {}};
  bool loaded_rows = false;
  for (const Migration& migration : migrations) {
    // Those the catalogue records are passed by without a statement: a failure names its own migration.
    if (recorded >= migration.version) continue;
    // What a failure's line names before the migration: the step of the upgrade under way, if any.
    std::string step = "taking the upgrade's lock for ";
    if (starting) starting(migration);
    try {
      data::Transaction transaction(db);
      db.Execute("SELECT pg_advisory_xact_lock($1)", {kUpgradeLockKey});
      // Only where it is missing: even IF NOT EXISTS is refused a login that may not create in the schema.
      if (!HasVersionTable(db)) {
        step = "creating the schema version table for ";
        db.Execute(kVersionTable);
      }
      // Read under the lock: another server may have run this migration meanwhile.
      step = "reading the schema version for ";
      recorded = SchemaVersion(db);
      if (recorded >= migration.version) continue;
      step.clear();
      RunMigration(db, migration);
      transaction.Commit();
      recorded = migration.version;
      loaded_rows = loaded_rows || migration.loads_rows;
    } catch (const data::DatabaseError& error) {
      return {UpgradeStatus::Failed, recorded, known,
              step + "migration " + std::to_string(migration.version) + " (" + std::string(migration.description) +
                  ") failed: " + error.DatabaseMessage()};
    }
  }
  // The planner would otherwise judge the new rows by the tables' earlier statistics until the
  // automatic analysis comes round.
  if (loaded_rows) db.ExecuteBatch("ANALYZE");
  // A server of a later version may have taken the catalogue beyond this one's meanwhile.
  if (recorded > known) return {UpgradeStatus::Newer, recorded, known, {}};
  return {UpgradeStatus::Upgraded, recorded, known, {}};
}

std::string CreateScript(std::span<const Migration> migrations) {
  std::string script =
      "-- The VEX catalog, for a database administrator who creates the database himself:\n"
      "--   psql -v ON_ERROR_STOP=1 -d <catalogue> -f create_db.sql\n"
      "-- then names the catalogue in the database set-up wizard. Made by the build from the\n"
      "-- scripts the server runs; do not edit.\n\nBEGIN;\n\n";
  script.append(kVersionTable).append(";\n\n");
  for (const Migration& migration : migrations) {
    script += "-- " + std::to_string(migration.version) + ": " + std::string(migration.description) + "\n\n";
    for (std::string_view text : migration.scripts) {
      // A batch may end in a comment, so its terminator stands on a line of its own.
      for (const std::string& batch : data::SplitScriptBatches(text)) script += batch + "\n;\n\n";
    }
    script += "INSERT INTO qmSchemaVersion (Version, Description) VALUES (" + std::to_string(migration.version) +
              ", " + Literal(migration.description) + ");\n\n";
  }
  return script + "COMMIT;\n";
}

}  // namespace vex::schema
