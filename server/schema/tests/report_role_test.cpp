// The role report templates read under: the catalog's tables and views, without password digests
// and session numbers; no writes, no superuser functions, and no way back out of the role.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

class ReportRoleTest : public SchemaTest {};

TEST_F(ReportRoleTest, ReadsTheCatalogAndNothingElse) {
  Exec("INSERT INTO qmMachines (MachineName) VALUES ('web1')");
  Exec("CREATE TABLE qmLater (Id integer)");  // as a later upgrade would
  Exec("SET ROLE vex_report_reader");
  EXPECT_EQ(Query("SELECT MachineName FROM qmMachines"), "web1");
  EXPECT_EQ(Query("SELECT count(UserName) + count(Email) FROM qmUsers"), "0");
  EXPECT_EQ(Query("SELECT count(*) FROM qmLater"), "0");
  const std::pair<const char*, const char*> refused[] = {
      {"INSERT INTO qmMachines (MachineName) VALUES ('x')", "permission denied for table qmmachines"},
      {"UPDATE rb_item SET item_name = 'x'", "permission denied for table rb_item"},
      {"CREATE TABLE qmMine (Id integer)", "permission denied for schema public"},
      {"SELECT pg_read_file('/etc/hostname')", "permission denied for function pg_read_file"},
      {"SELECT set_config('role', 'none', false)", "permission denied for function set_config"},
      {"SELECT Password FROM qmUsers", "permission denied for view qmusers"},
      {"SELECT * FROM qmUserConfigs", "permission denied for table qmuserconfigs"},
      {"SELECT WebSession FROM qmUserConfigs", "permission denied for table qmuserconfigs"},
      {"SELECT Password FROM qmNetworks", "permission denied for table qmnetworks"},
  };
  for (const auto& [sql, error] : refused) EXPECT_NE(ErrorOf(sql).find(error), std::string::npos) << sql << ": " << ErrorOf(sql);
  EXPECT_EQ(Query("SELECT current_user"), "vex_report_reader");
}

}  // namespace
}  // namespace vex::schema::testing
