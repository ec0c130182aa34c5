/*
 * Runs UpgradeDatabase against empty databases and checks the results. The checks cover the
 * catalogue it builds, a second run that changes nothing, agreement with the shipped create
 * script, a catalogue newer than the migrations, a migration failing partway, a login without
 * rights to create, and data repairs for older rows. Whole catalogue states are compared through
 * kSchemaFingerprint, one md5 over the sorted definitions. Earlier or later releases are imitated
 * by passing UpgradeDatabase a shortened span or an extended copy of SchemaMigrations().
 */
#include "server/schema/upgrade.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Everything the catalog declares, with its definition, so that two states compare as text.
constexpr const char* kSchemaFingerprint = R"(
SELECT md5(string_agg(item, E'\n' ORDER BY item)) FROM (
  SELECT table_name || '.' || column_name || ' ' || data_type || ' ' || is_nullable || ' '
         || coalesce(column_default, '') AS item
  FROM information_schema.columns WHERE table_schema = 'public'
  UNION ALL SELECT conname || ' ' || pg_get_constraintdef(oid) FROM pg_constraint
    WHERE connamespace = 'public'::regnamespace
  UNION ALL SELECT indexdef FROM pg_indexes WHERE schemaname = 'public'
  UNION ALL SELECT viewname || ' ' || definition FROM pg_views WHERE schemaname = 'public'
  UNION ALL SELECT tgname || ' ' || pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal
  UNION ALL SELECT proname || ' ' || md5(prosrc) FROM pg_proc WHERE pronamespace = 'public'::regnamespace
) objects)";

class UpgradeTest : public SchemaTest {
 protected:
  // Starts from an empty database copied from template0, so each test drives the upgrade itself.
  UpgradeTest() : SchemaTest(TestDatabase::Contents::Empty) {}

  std::string Tables() {
    return Query("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'");
  }
};

// On an empty database, the upgrade applies every migration, so the stored version equals the
// number of migrations and the result reports that same version on both sides.
TEST_F(UpgradeTest, CreatesTheCatalogOnAnEmptyDatabase) {
  const UpgradeResult result = UpgradeDatabase(db());
  EXPECT_EQ(result.status, UpgradeStatus::Upgraded);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(SchemaVersion(db()), static_cast<int>(SchemaMigrations().size()));
  EXPECT_EQ(result.databaseVersion, SchemaVersion(db()));
  EXPECT_EQ(result.knownVersion, SchemaVersion(db()));
  // The 41 of the system, qmMessageUIDs, qmSchemaVersion, qmTableGenerations, qmKeptCounts,
  // qmKeptCountTables, qmKeptMoves, qmHelpcallMerges and qmHelpcallMergeAddresses.
  EXPECT_EQ(Tables(), "49");
  // The rows the upgrade loaded are in the planner's statistics already (-1: never analysed).
  EXPECT_EQ(Query("SELECT reltuples FROM pg_class WHERE relname = 'rb_item'"), "3");
}

TEST_F(UpgradeTest, SecondRunChangesNothing) {
  ASSERT_EQ(UpgradeDatabase(db()).status, UpgradeStatus::Upgraded);
  // This row comes after the first run, so the second run must keep it: Id 10000 and Status 1
  // still read back at the end.
  Exec("INSERT INTO qmHelpcalls (Subject, Closed, Status) VALUES ('Done', 1, 1)");
  const std::string schema = Query(kSchemaFingerprint);
  // AppliedDate is part of the text, so a migration recorded a second time or applied again would
  // change it.
  const std::string versions = Query("SELECT string_agg(Version || ':' || AppliedDate, ',') FROM qmSchemaVersion");

  const UpgradeResult again = UpgradeDatabase(db());
  EXPECT_EQ(again.status, UpgradeStatus::Upgraded);
  EXPECT_EQ(Query(kSchemaFingerprint), schema);
  EXPECT_EQ(Query("SELECT string_agg(Version || ':' || AppliedDate, ',') FROM qmSchemaVersion"), versions);
  EXPECT_EQ(Query("SELECT Id, Status FROM qmHelpcalls"), "10000|1");
}

TEST_F(UpgradeTest, TheShippedCreateScriptMakesTheCatalogTheUpgradeMakes) {
  // Two databases take part: one built by UpgradeDatabase, and this test's own, built by psql from
  // the shipped script. Fingerprints, version descriptions and report items must then agree.
  TestDatabase upgraded(TestDatabase::Contents::Empty);
  ASSERT_EQ(UpgradeDatabase(upgraded.Db()).status, UpgradeStatus::Upgraded);
  const std::string database = Query("SELECT current_database()");
  // As a database administrator runs it; psql takes the server from PGHOST, PGPORT and PGUSER.
  const std::string command =
      "psql -X -q -v ON_ERROR_STOP=1 -d " + database + " -f '" + VEX_CREATE_SCRIPT + "' >/dev/null";
  // ON_ERROR_STOP makes psql exit non-zero on the first failing statement, and std::system returns
  // 0 only for a clean exit.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(Query(kSchemaFingerprint), QueryText(upgraded.Db(), kSchemaFingerprint));
  const char* versions = "SELECT string_agg(Version || ':' || Description, ',' ORDER BY Version) FROM qmSchemaVersion";
  EXPECT_EQ(Query(versions), QueryText(upgraded.Db(), versions));
  const char* reports = "SELECT string_agg(item_name, ',' ORDER BY item_name) FROM rb_item";
  EXPECT_EQ(Query(reports), QueryText(upgraded.Db(), reports));
  // An upgrade of the script-built database must find nothing to run and leave it matching the
  // upgraded one.
  const UpgradeResult again = UpgradeDatabase(db());
  EXPECT_EQ(again.status, UpgradeStatus::Upgraded);
  EXPECT_EQ(Query(kSchemaFingerprint), QueryText(upgraded.Db(), kSchemaFingerprint)) << "nothing left to run";
}

// A catalogue that a later version brought beyond the migrations this server knows is told, with
// both versions, and left as it is.
TEST_F(UpgradeTest, ACatalogueNewerThanTheMigrationsIsToldAndLeftAlone) {
  ASSERT_EQ(UpgradeDatabase(db()).status, UpgradeStatus::Upgraded);
  const int version = SchemaVersion(db());
  const std::string schema = Query(kSchemaFingerprint);
  // Everything but the last migration, so the server knows version-1 while the database holds
  // version; UpgradeDatabase must report Newer and change nothing.
  const std::span<const Migration> earlier(SchemaMigrations().data(), SchemaMigrations().size() - 1);

  const UpgradeResult result = UpgradeDatabase(db(), earlier);

  EXPECT_EQ(result.status, UpgradeStatus::Newer);
  EXPECT_EQ(result.databaseVersion, version);
  EXPECT_EQ(result.knownVersion, version - 1);
  EXPECT_EQ(Query(kSchemaFingerprint), schema);
  EXPECT_EQ(SchemaVersion(db()), version);
}

TEST_F(UpgradeTest, FailedMigrationKeepsTheEarlierSchemaAndTellsTheVersionReached) {
  ASSERT_EQ(UpgradeDatabase(db()).status, UpgradeStatus::Upgraded);
  const std::string schema = Query(kSchemaFingerprint);
  const int version = SchemaVersion(db());
  std::vector<Migration> migrations = SchemaMigrations();
  // Three migrations are added. The first succeeds. The second creates a table in its first batch
  // and then fails in its second. The third is never reached.
  migrations.push_back({version + 1, "add a table", {"CREATE TABLE qmLater (Id integer)"}});
  migrations.push_back({version + 2, "break halfway",
                        {"CREATE TABLE qmBroken (Id integer)\nGO\nALTER TABLE qmMissing ADD x integer"}});
  migrations.push_back({version + 3, "never reached", {"CREATE TABLE qmNever (Id integer)"}});

  const UpgradeResult result = UpgradeDatabase(db(), migrations);

  EXPECT_EQ(result.status, UpgradeStatus::Failed);
  // The version stops at the last migration that succeeded. The absence of qmbroken shows that the
  // failing migration's first batch was undone with the rest of it.
  EXPECT_EQ(result.databaseVersion, version + 1);
  EXPECT_EQ(result.knownVersion, version + 3);
  EXPECT_EQ(result.error, "migration " + std::to_string(version + 2) +
                              " (break halfway) failed: relation \"qmmissing\" does not exist");
  EXPECT_EQ(SchemaVersion(db()), version + 1);
  EXPECT_EQ(Query("SELECT string_agg(tablename, ',' ORDER BY tablename) FROM pg_tables"
                  " WHERE tablename IN ('qmlater', 'qmbroken', 'qmnever')"),
            "qmlater");
  // Once the one table from the successful migration is dropped, the catalogue must equal its
  // state before the run.
  Exec("DROP TABLE qmLater");
  EXPECT_EQ(Query(kSchemaFingerprint), schema);
}

// A site's login that reads and writes the catalogue but may not create in its schema (nor take
// the upgrade's lock): a current catalogue needs nothing of it, and one that lacks a migration
// names the step that refused the login and the migration it was for, not the catalogue's first.
TEST(UpgradeByALimitedLogin, FindsACurrentCatalogueCurrentAndNamesTheRefusalOtherwise) {
  std::string login;
  {
    TestDatabase database;
    data::Connection& owner = database.Db();
    const std::string catalogue = QueryText(owner, "SELECT current_database()");
    // The role name comes from the unique database name. Roles belong to the whole server rather
    // than to one database, so the role is dropped at the end, after the block has dropped the
    // database holding its grants.
    login = catalogue + "_limited";
    owner.ExecuteBatch("CREATE ROLE " + login + " LOGIN;"
                       "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + login + ";"
                       "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + login);
    data::ConnectionSettings as_login = On(catalogue);
    as_login.user = login;
    data::Connection limited(as_login);
    // The catalogue is current, so nothing needs creating or locking, and a login with only row
    // rights still gets Upgraded.
    const UpgradeResult current = UpgradeDatabase(limited);
    EXPECT_EQ(current.status, UpgradeStatus::Upgraded) << current.error;

    // Removing the newest version row makes the catalogue look one migration behind. The limited
    // login then fails when taking the lock for the last migration, and the message names that
    // step and that migration.
    owner.ExecuteBatch("DELETE FROM qmSchemaVersion WHERE Version = (SELECT max(Version) FROM qmSchemaVersion)");
    const UpgradeResult behind = UpgradeDatabase(limited);
    EXPECT_EQ(behind.status, UpgradeStatus::Failed);
    const Migration& last = SchemaMigrations().back();
    EXPECT_EQ(behind.error, "taking the upgrade's lock for migration " + std::to_string(last.version) + " (" +
                                std::string(last.description) +
                                ") failed: permission denied for function pg_advisory_xact_lock");
  }
  data::Connection(On("postgres")).ExecuteBatch("DROP ROLE " + login);
}

// A database at the first version, filled by an earlier release, gets the data steps.
TEST_F(UpgradeTest, LaterMigrationRepairsHelpcallsOfEarlierVersions) {
  // Applies only migration 1, as an earlier release would have, then loads rows in that version's
  // shape before upgrading fully.
  const std::span<const Migration> firstOnly(SchemaMigrations().data(), 1);
  ASSERT_EQ(UpgradeDatabase(db(), firstOnly).status, UpgradeStatus::Upgraded);
  ASSERT_EQ(SchemaVersion(db()), 1);
  Exec(R"(
    INSERT INTO qmHelpcalls (Id, Closed, Status, CustomerName, CustomerPhone) OVERRIDING SYSTEM VALUE
      VALUES (10000, 1, 0, NULL, NULL), (10001, 0, 0, NULL, NULL), (10002, 0, 0, NULL, '555'),
             (10003, 0, 0, '', NULL);
    INSERT INTO qmMessages (Id, HelpcallId, FolderId, Sender, Organization) OVERRIDING SYSTEM VALUE
      VALUES (1, 10001, -1, '"Doe, Jane" <jane@example.com>', 'Doe Ltd'),
             (2, 10002, -1, 'Tom <tom@example.com>', NULL),
             (3, 10003, -1, 'Support <help@example.com>', NULL),
             (4, NULL, -2, 'Support <help@example.com>', NULL),
             (5, 10000, -1, 'bare@example.com', NULL);
  )");
  ASSERT_EQ(UpgradeDatabase(db()).status, UpgradeStatus::Upgraded);
  // Calls 10000 and 10001 have no customer fields set, so they take their name, address and
  // organisation from their message; the quoted display name keeps its trailing space. 10002, with
  // a phone, and 10003, with an empty name, keep their values even though they also have messages.
  EXPECT_EQ(Query("SELECT Id, Status, CustomerName, CustomerEmail, CustomerCompany, CustomerPhone"
                  " FROM qmHelpcalls ORDER BY Id"),
            "10000|1|NULL|bare@example.com|NULL|NULL;"
            "10001|0|Doe, Jane |jane@example.com|Doe Ltd|NULL;"
            "10002|0|NULL|NULL|NULL|555;"
            "10003|0||NULL|NULL|NULL");
}

// The lists' kept totals start from the rows an earlier version stored.
TEST_F(UpgradeTest, KeptTotalsOfADatabaseWithRowsStartExact) {
  // Stops after the first 13 migrations, loads rows, and then upgrades fully, so the kept totals
  // must be built from rows that already exist.
  const std::span<const Migration> earlier(SchemaMigrations().data(), 13);
  ASSERT_EQ(UpgradeDatabase(db(), earlier).status, UpgradeStatus::Upgraded);
  Exec(R"(
    INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (7, 'Tech');
    INSERT INTO qmHelpcalls (Subject, Status, AssignedToId, IsArchived)
      SELECT 'Call', n % 5, CASE WHEN n % 3 = 0 THEN NULL ELSE 7 END, (n % 10 = 0)::int FROM generate_series(1, 300) n;
    INSERT INTO qmMessages (FolderId, Status, IsArchived) SELECT -1 - n % 3, n % 4, (n % 9 = 0)::int
      FROM generate_series(1, 200) n;
    INSERT INTO qmMachines (MachineName, IsArchived) SELECT 'PC-' || n, (n % 4 = 0)::int FROM generate_series(1, 100) n;
  )");
  ASSERT_EQ(UpgradeDatabase(db()).status, UpgradeStatus::Upgraded);
  // Each pair of key values with its rows, as text.
  const auto pairs = [&](const std::string& rows) {
    // A NULL first key is written "-", so help calls with no assignee still form comparable pairs.
    return Query("SELECT string_agg(coalesce(k1::text, '-') || '/' || k2 || ':' || n, ',' ORDER BY k1, k2) FROM (" +
                 rows + ") r(k1, k2, n)");
  };
  const auto kept = [&](const std::string& table) {
    return pairs("SELECT Key1, Key2, sum(Rows) FROM qmKeptCounts WHERE TableName = '" + table + "' GROUP BY 1, 2");
  };
  const auto counted = [&](const std::string& table, const std::string& keys) {
    return pairs("SELECT " + keys + ", count(*) FROM " + table + " WHERE IsArchived = 0 GROUP BY 1, 2");
  };
  // For each key pair, the kept rows must equal a live count of unarchived rows grouped by the
  // same keys. TableName is stored in lower case.
  EXPECT_EQ(kept("qmhelpcalls"), counted("qmHelpcalls", "AssignedToId, Status"));
  EXPECT_EQ(kept("qmmessages"), counted("qmMessages", "FolderId, Status"));
  // 100 machines with every fourth archived leave 75 unarchived.
  EXPECT_EQ(Query("SELECT sum(Rows) FROM qmKeptCounts WHERE TableName = 'qmmachines'"), "75");
  EXPECT_EQ(Query("SELECT count(*) FROM qmKeptCountTables WHERE Triggers IS NOT NULL"), "3");
}

}  // namespace
}  // namespace vex::schema::testing
