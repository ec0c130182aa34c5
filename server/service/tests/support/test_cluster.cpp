/*
 * Reaches the PostgreSQL cluster through the PGHOST, PGPORT and PGUSER environment variables and
 * makes test databases on it, each under a name of its own. ReadyDatabase clones the schema
 * template, and EmptyDatabase clones template0 with the encoding and locale clauses given.
 * QueryValue and StoredRow open their own connection to a database and read it directly, without
 * going through the service.
 */
#include "server/service/tests/support/test_cluster.h"

#include <cstdlib>
#include <stdexcept>

#include "cluster_session.h"
#include "database_names.h"
#include "server/schema/tests/test_database.h"
#include "vex/data/connection.h"
#include "vex/data/schema.h"

namespace vex::service::testing {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // A missing variable throws and names the variable, so a test never goes on to some other
  // server.
  if (value == nullptr) throw std::runtime_error(std::string(name) + " is not set: run under scripts/with-postgres");
  return value;
}

}  // namespace

std::string ClusterServer() { return Environment("PGHOST") + ":" + Environment("PGPORT"); }
std::string ClusterUser() { return Environment("PGUSER"); }

std::string NewCatalogName() {
  std::string name = data::testing::UniqueDatabaseName("vex_service_test");
  data::testing::DropAtExit(name);
  return name;
}

std::string ReadyDatabase() {
  const std::string& source = schema::testing::SchemaTemplate();
  const std::string name = NewCatalogName();
  data::testing::CreateDatabaseFrom(name, source);
  return name;
}

std::string EmptyDatabase(const std::string& locale) {
  const std::string name = NewCatalogName();
  // template0 is the source because PostgreSQL accepts a new encoding or locale only when cloning
  // it. `locale` is appended as given after the encoding clause.
  data::testing::CreateDatabaseFrom(name, "template0", "ENCODING 'UTF8' " + locale);
  return name;
}

}  // namespace vex::service::testing

namespace vex::service::testing {

std::string QueryValue(const std::string& database, const std::string& sql) {
  data::Connection session(schema::testing::On(database));
  const data::QueryResult result = session.Execute(sql);
  // No column, no row and a NULL first value all answer "", so an empty text and a missing row
  // look alike to the caller.
  if (result.ColumnCount() == 0 || result.RowCount() == 0 || result.IsNull(0, 0)) return "";
  return std::string(result.Text(0, 0));
}

data::Row StoredRow(const std::string& database, const std::string& table, std::int32_t id,
                    const data::Fields& fields) {
  data::Connection session(schema::testing::On(database));
  const data::Dataset row =
      data::OpenQuery(session, "SELECT * FROM " + table + " WHERE Id = :Id", {{"Id", id}}, table, fields);
  // Anything but exactly one row throws, naming the table and the id.
  if (row.rows.size() != 1) throw std::runtime_error(table + " holds no row " + std::to_string(id));
  return row.rows[0];
}

}  // namespace vex::service::testing
