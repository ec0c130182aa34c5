/*
 * Makes the per-test databases and the template they copy, and turns query results and failures
 * into text that tests compare with expected strings. SchemaTemplate builds the template at most
 * once per process under a server-wide advisory lock, so parallel test processes share it.
 * TestDatabase copies that template, or template0 for an empty database, under a unique name and
 * opens its connection; the destructor drops the database. QueryText and ErrorOf back SchemaTest's
 * helpers, and SqlCaseTest::Run chains fixture, action and query on them.
 */
#include "server/schema/tests/test_database.h"

#include <functional>
#include <stdexcept>

#include "server/schema/migrations.h"
#include "server/schema/upgrade.h"
#include "cluster_session.h"
#include "database_names.h"
#include "vex/data/errors.h"

namespace vex::schema::testing {
namespace {

// The name comes from a hash of every migration script joined in list order, so editing any script
// yields a name that no existing template has. The modulo bounds the number's size.
std::string TemplateName() {
  std::string scripts;
  for (const Migration& migration : SchemaMigrations()) {
    for (std::string_view script : migration.scripts) scripts += script;
  }
  return "vex_schema_template_" + std::to_string(std::hash<std::string>{}(scripts) % 1000000007);
}

}  // namespace

data::ConnectionSettings On(const std::string& database) {
  data::ConnectionSettings settings;
  settings.dbname = database;
  return settings;
}

// Built under another name and renamed, so a template that exists is always complete.
const std::string& SchemaTemplate() {
  // A function-local static is initialised once per process, on first call; later calls return the
  // stored name without touching the server.
  static const std::string name = [] {
    const std::string templateName = TemplateName();
    const std::string building = templateName + "_build";
    data::Connection server(On("postgres"));
    // Every process takes the same advisory lock. A process that waits here will find the template
    // already renamed into place and skip the build.
    server.Execute("SELECT pg_advisory_lock(7305)");
    if (server.Execute("SELECT 1 FROM pg_database WHERE datname = $1", {templateName}).RowCount() == 0) {
      // A "_build" database left by an interrupted run is dropped first, forcing off any
      // connections, so CREATE cannot collide with it.
      server.ExecuteBatch("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
      server.ExecuteBatch("CREATE DATABASE " + building + " TEMPLATE template0");
      {
        // The connection sits in its own scope so it is closed before the rename, which cannot run
        // while the database is in use.
        data::Connection database(On(building));
        const UpgradeResult result = UpgradeDatabase(database);
        // A failed upgrade throws with the upgrade's message and never reaches the rename, so no
        // template appears under the final name.
        if (result.status != UpgradeStatus::Upgraded) throw std::runtime_error(result.error);
      }
      server.ExecuteBatch("ALTER DATABASE " + building + " RENAME TO " + templateName);
    }
    server.Execute("SELECT pg_advisory_unlock(7305)");
    return templateName;
  }();
  return name;
}

TestDatabase::TestDatabase(Contents contents) : name_(data::testing::UniqueDatabaseName("vex_schema_test")) {
  // Contents::Empty copies template0, which holds no schema; UpgradeTest needs this to run the
  // upgrade itself.
  data::testing::CreateDatabaseFrom(name_, contents == Contents::Schema ? SchemaTemplate() : "template0");
  connection_ = std::make_unique<data::Connection>(On(name_));
}

TestDatabase::~TestDatabase() {
  // The test's own connection is closed first, so it does not keep the database in use while it is
  // dropped.
  connection_.reset();
  // A database left behind only costs room in a cluster that ends with the run.
  try {
    // A destructor must not throw, so a failed drop becomes a gtest failure instead.
    data::testing::DropDatabase(name_);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "cannot drop " << name_ << ": " << error.what();
  }
}

// Rows (1, NULL) and (2, 'a') give "1|NULL;2|a", and no rows give "". A NULL and the text NULL
// read the same.
std::string QueryText(data::Connection& db, std::string_view sql) {
  const data::QueryResult result = db.Execute(sql);
  std::string text;
  for (int row = 0; row < result.RowCount(); ++row) {
    if (row > 0) text += ';';
    for (int field = 0; field < result.ColumnCount(); ++field) {
      if (field > 0) text += '|';
      text += result.IsNull(row, field) ? std::string_view("NULL") : result.Text(row, field);
    }
  }
  return text;
}

// Only DatabaseError becomes a message; any other exception still propagates. The empty string is
// what cases with no expected error compare against.
std::string ErrorOf(data::Connection& db, std::string_view sql) {
  try {
    db.ExecuteBatch(sql);
    return "";
  } catch (const data::DatabaseError& error) {
    return error.what();
  }
}

void SchemaTest::Exec(std::string_view sql) { db().ExecuteBatch(sql); }

// The fixture runs first, and a failure there throws rather than counting as the action's error.
// Then the action's error or "" is compared, and last the query shows the state the action left.
void SqlCaseTest::Run(std::string_view fixture) {
  const SqlCase& sqlCase = GetParam();
  Exec(fixture);
  EXPECT_EQ(ErrorOf(sqlCase.action), sqlCase.error);
  EXPECT_EQ(Query(sqlCase.query), sqlCase.expected);
}

// gtest uses this string as the instance name, so case names may hold only letters, digits and
// underscores.
std::string SqlCaseName(const ::testing::TestParamInfo<SqlCase>& info) { return info.param.name; }

}  // namespace vex::schema::testing
