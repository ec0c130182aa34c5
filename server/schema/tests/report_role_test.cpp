// The role report templates read under: the catalog's tables and views, without password digests
// and session numbers; no writes, no superuser functions, and no way back out of the role.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"
#include "server/schema/upgrade.h"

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
  EXPECT_EQ(Query("SELECT count(MachineName) FROM qmMonitors"), "0");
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
      {"SELECT SessionId FROM qmMonitors", "permission denied for table qmmonitors"},
      {"SELECT pg_advisory_lock(1)", "permission denied for function pg_advisory_lock"},
      {"SELECT pg_try_advisory_lock_shared(1, 2)", "permission denied for function pg_try_advisory_lock_shared"},
      {"SELECT pg_advisory_xact_lock(1)", "permission denied for function pg_advisory_xact_lock"},
  };
  for (const auto& [sql, error] : refused) EXPECT_NE(ErrorOf(sql).find(error), std::string::npos) << sql << ": " << ErrorOf(sql);
  EXPECT_EQ(Query("SELECT current_user"), "vex_report_reader");
}

// README.md's statements for a site whose login is no superuser, but the role's creation.
constexpr const char* kSiteStatements = R"(
GRANT vex_report_reader TO LOGIN;
REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pg_catalog.set_config(text, text, boolean) TO LOGIN;
DO $$ DECLARE f regprocedure; BEGIN
  FOR f IN SELECT oid::regprocedure FROM pg_proc WHERE proname ~ '^pg_(try_)?advisory_' LOOP
    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC; GRANT EXECUTE ON FUNCTION %s TO LOGIN', f, f);
  END LOOP;
END $$;
)";

// A site whose login is no superuser: the PostgreSQL administrator runs the statements README.md
// gives, then the login upgrades the catalogue. The login keeps the locks the server takes
// (the administrators' check among them); under the role a template has none of them.
TEST(ReportRoleOfALogin, TheReadmeStepsLeaveTheLocksToTheLoginAlone) {
  SchemaTemplate();  // makes the role, as the cluster's first catalogue did
  std::string login;
  {
    TestDatabase database(TestDatabase::Contents::Empty);
    data::Connection& administrator = database.Db();
    const std::string catalogue = QueryText(administrator, "SELECT current_database()");
    login = catalogue + "_login";
    administrator.ExecuteBatch("CREATE ROLE " + login + " LOGIN; ALTER DATABASE " + catalogue + " OWNER TO " + login);
    std::string statements = kSiteStatements;
    for (std::size_t at = 0; (at = statements.find("LOGIN", at)) != std::string::npos; at += login.size()) {
      statements.replace(at, 5, login);
    }
    administrator.ExecuteBatch(statements);
    data::ConnectionSettings as_login = On(catalogue);
    as_login.user = login;
    data::Connection site(as_login);
    ASSERT_EQ(UpgradeDatabase(site).status, UpgradeStatus::Upgraded);
    site.ExecuteBatch(
        "INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (1, 'Ada'), (2, 'Bob');"
        "INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'ada'), (2, 'bob');"
        "INSERT INTO qmModuleUsers (UserId, ModuleCode) VALUES (1, 0), (2, 0)");
    EXPECT_EQ(testing::ErrorOf(site, "DELETE FROM qmModuleUsers WHERE UserId = 2"), "");
    EXPECT_EQ(testing::ErrorOf(site, "DELETE FROM qmModuleUsers WHERE UserId = 1"),
              "The last administrator cannot lose the administration right");
    EXPECT_EQ(QueryText(site, "SELECT pg_try_advisory_lock(1)"), "t");
    site.ExecuteBatch("SET ROLE vex_report_reader");
    EXPECT_NE(testing::ErrorOf(site, "SELECT pg_advisory_lock(1)").find("permission denied for function"),
              std::string::npos);
    EXPECT_NE(testing::ErrorOf(site, "SELECT SessionId FROM qmMonitors").find("permission denied"), std::string::npos);
  }
  data::Connection(On("postgres")).ExecuteBatch("DROP ROLE " + login);
}

}  // namespace
}  // namespace vex::schema::testing
