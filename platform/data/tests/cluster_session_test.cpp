// Test databases made and dropped over the process's one connection to the cluster.
#include <gtest/gtest.h>

#include <string>

#include "cluster_session.h"
#include "database_names.h"
#include "test_database.h"

namespace vex::data {
namespace {

bool Exists(const std::string& name) {
  // Connects to the postgres database, where pg_database lists every database.
  Connection server(testing::ServerSettings("postgres"));
  return server.Execute("SELECT 1 FROM pg_database WHERE datname = $1", {name}).RowCount() == 1;
}

TEST(ClusterSession, ACloneHoldsItsTemplatesTablesAndDroppingItTwicePasses) {
  const std::string source = testing::UniqueDatabaseName("vex_session_source");
  const std::string copy = testing::UniqueDatabaseName("vex_session_copy");
  testing::CreateDatabaseFrom(source, "template0");
  Connection(testing::ServerSettings(source)).ExecuteBatch("CREATE TABLE Kept (Id integer)");
  testing::CreateDatabaseFrom(copy, source);
  // The clone carries the template's table, with no rows.
  EXPECT_EQ(Connection(testing::ServerSettings(copy)).Execute("SELECT count(*) FROM Kept").Text(0, 0), "0");
  // The copy is dropped twice, so dropping a database already gone must pass; the source goes
  // last.
  for (const std::string& name : {copy, copy, source}) testing::DropDatabase(name);
  EXPECT_FALSE(Exists(copy));
  EXPECT_FALSE(Exists(source));
}

}  // namespace
}  // namespace vex::data
