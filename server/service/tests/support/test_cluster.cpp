#include "server/service/tests/support/test_cluster.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "server/schema/migrations.h"
#include "server/schema/pg_session.h"
#include "server/schema/upgrade.h"

namespace vex::service::testing {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) throw std::runtime_error(std::string(name) + " is not set: run under scripts/with-postgres");
  return value;
}

struct Session {
  explicit Session(const std::string& database) {
    const char* keywords[] = {"dbname", nullptr};
    const char* values[] = {database.c_str(), nullptr};
    connection = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(connection) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(connection));
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
  }
  ~Session() { PQfinish(connection); }
  PGconn* connection;
};

std::string TemplateName() {
  std::string scripts;
  for (const schema::Migration& migration : schema::SchemaMigrations()) {
    for (std::string_view script : migration.scripts) scripts += script;
  }
  return "vex_service_template_" + std::to_string(std::hash<std::string>{}(scripts) % 1000000007);
}

// Built under another name and renamed, so that a template that exists is complete.
const std::string& SchemaTemplate() {
  static const std::string name = [] {
    const std::string template_name = TemplateName();
    Session server("postgres");
    schema::Execute(server.connection, "SELECT pg_advisory_lock(7306)");
    if (PQntuples(schema::Execute(server.connection, "SELECT 1 FROM pg_database WHERE datname = $1",
                                  {template_name}).get()) == 0) {
      const std::string building = template_name + "_build";
      schema::Execute(server.connection, "DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
      schema::Execute(server.connection, "CREATE DATABASE " + building + " TEMPLATE template0");
      {
        Session database(building);
        const schema::UpgradeResult result = schema::UpgradeDatabase(database.connection, "1");
        if (result.status != schema::UpgradeStatus::Upgraded) throw std::runtime_error(result.error);
      }
      schema::Execute(server.connection, "ALTER DATABASE " + building + " RENAME TO " + template_name);
    }
    schema::Execute(server.connection, "SELECT pg_advisory_unlock(7306)");
    return template_name;
  }();
  return name;
}

}  // namespace

std::string ClusterServer() { return Environment("PGHOST") + ":" + Environment("PGPORT"); }
std::string ClusterUser() { return Environment("PGUSER"); }

std::string NewCatalogName() {
  static int counter = 0;
  return "vex_service_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

std::string ReadyDatabase() {
  const std::string& source = SchemaTemplate();
  const std::string name = NewCatalogName();
  Session server("postgres");
  schema::Execute(server.connection, "CREATE DATABASE " + name + " TEMPLATE " + source);
  return name;
}

}  // namespace vex::service::testing

namespace vex::service::testing {

std::string QueryValue(const std::string& database, const std::string& sql) {
  Session session(database);
  const auto value = schema::ScalarText(schema::Execute(session.connection, sql));
  return value.value_or("");
}

}  // namespace vex::service::testing
