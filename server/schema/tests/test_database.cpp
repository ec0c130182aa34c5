#include "server/schema/tests/test_database.h"

#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "server/schema/migrations.h"
#include "server/schema/pg_session.h"
#include "server/schema/upgrade.h"

namespace vex::schema::testing {
namespace {

// Only the database is named: libpq takes the server and user from PGHOST, PGPORT and PGUSER.
data::ConnectionSettings On(const std::string& database) { return {.dbname = database}; }

std::string TemplateName() {
  std::string scripts;
  for (const Migration& migration : SchemaMigrations()) {
    for (std::string_view script : migration.scripts) scripts += script;
  }
  return "vex_schema_template_" + std::to_string(std::hash<std::string>{}(scripts) % 1000000007);
}

// Made under a lock that every test process takes; built under another name and renamed, so
// a template that exists is always complete.
const std::string& SchemaTemplate() {
  static const std::string name = [] {
    const std::string templateName = TemplateName();
    const std::string building = templateName + "_build";
    data::Connection server(On("postgres"));
    server.Execute("SELECT pg_advisory_lock(7305)");
    if (server.Execute("SELECT 1 FROM pg_database WHERE datname = $1", {templateName}).RowCount() == 0) {
      server.ExecuteBatch("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
      server.ExecuteBatch("CREATE DATABASE " + building + " TEMPLATE template0");
      {
        data::Connection database(On(building));
        const UpgradeResult result = UpgradeDatabase(database.Native(), "1");
        if (result.status != UpgradeStatus::Upgraded) throw std::runtime_error(result.error);
      }
      server.ExecuteBatch("ALTER DATABASE " + building + " RENAME TO " + templateName);
    }
    server.Execute("SELECT pg_advisory_unlock(7305)");
    return templateName;
  }();
  return name;
}

std::string NextDatabaseName() {
  static int counter = 0;
  return "vex_schema_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

}  // namespace

TestDatabase::TestDatabase(Contents contents) : name_(NextDatabaseName()) {
  const std::string source = contents == Contents::Schema ? SchemaTemplate() : "template0";
  data::Connection server(On("postgres"));
  server.ExecuteBatch("CREATE DATABASE " + name_ + " TEMPLATE " + source);
  connection_ = std::make_unique<data::Connection>(On(name_));
}

TestDatabase::~TestDatabase() {
  connection_.reset();
  // A database left behind only costs room in a cluster that ends with the run.
  try {
    data::Connection server(On("postgres"));
    server.ExecuteBatch("DROP DATABASE " + name_ + " WITH (FORCE)");
  } catch (const std::exception& error) {
    ADD_FAILURE() << "cannot drop " << name_ << ": " << error.what();
  }
}

std::string QueryText(PGconn* connection, std::string_view sql) {
  const PgResult result = Execute(connection, sql);
  std::string text;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    if (row > 0) text += ';';
    for (int field = 0; field < PQnfields(result.get()); ++field) {
      if (field > 0) text += '|';
      text += PQgetisnull(result.get(), row, field) ? "NULL" : PQgetvalue(result.get(), row, field);
    }
  }
  return text;
}

std::string ErrorOf(PGconn* connection, std::string_view sql) {
  try {
    Execute(connection, sql);
    return "";
  } catch (const DatabaseError& error) {
    return error.what();
  }
}

void SchemaTest::Exec(std::string_view sql) { Execute(db(), sql); }

void SqlCaseTest::Run(std::string_view fixture) {
  const SqlCase& sqlCase = GetParam();
  Exec(fixture);
  EXPECT_EQ(ErrorOf(sqlCase.action), sqlCase.error);
  EXPECT_EQ(Query(sqlCase.query), sqlCase.expected);
}

std::string SqlCaseName(const ::testing::TestParamInfo<SqlCase>& info) { return info.param.name; }

}  // namespace vex::schema::testing
