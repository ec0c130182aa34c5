// The first run on an empty cluster: the database is created and upgraded, then the first
// administrator is made; the set-up operations then refuse to act again.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/rpc/errors.h"
#include "server/schema/tests/test_database.h"
#include "vex/data/connection.h"

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TSessionType;

// The test cluster reached through a socket folder of the test's own. Taking the link away and
// ending the sessions on the database is what a stopped PostgreSQL looks like to the server.
class LinkedCluster {
 public:
  LinkedCluster()
      : socket_(std::string(std::getenv("PGHOST")) + "/.s.PGSQL." + std::getenv("PGPORT")),
        link_(folder_.Path() + ".s.PGSQL." + std::getenv("PGPORT")) {
    Start();
  }
  std::string Server() const { return folder_.Path() + ":" + std::getenv("PGPORT"); }
  void Start() { ASSERT_EQ(symlink(socket_.c_str(), link_.c_str()), 0); }
  void Stop(const std::string& database) {
    ASSERT_EQ(unlink(link_.c_str()), 0);
    const std::string sessions = "FROM pg_stat_activity WHERE datname = '" + database + "'";
    QueryValue("postgres", "SELECT count(pg_terminate_backend(pid)) " + sessions);
    for (int wait = 0; wait < 100 && QueryValue("postgres", "SELECT count(*) " + sessions) != "0"; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

 private:
  vex::testing::TempFolder folder_;
  std::string socket_;
  std::string link_;
};

TEST(FirstRun, OnAnEmptyClusterCreatesTheDatabaseAndTheAdministrator) {
  HostedService host;
  ServiceClient client(host.Url());
  const std::string catalog = NewCatalogName();
  Converse(*client.proxy, {
      {"status without settings", [](auto& s) { return int(s.ServerStatus()); }, 1},
      {"set up a new database", [&](auto& s) { return int(s.InitializeDatabaseSettings("MSSQL", ClusterServer(), catalog, ClusterUser(), "")); }, 0},
      {"status: upgraded, no administrator", [](auto& s) { return int(s.ServerStatus()); }, 4},
      {"set up again", [&](auto& s) { return int(s.InitializeDatabaseSettings("MSSQL", ClusterServer(), catalog, ClusterUser(), "")); }, 2},
      {"log on before any user exists", [](auto& s) { return LogonCode(s, "Admin", "pw"); }, 1},
      {"an administrator without a password", [](auto& s) { return int(s.InitializeAdminUser("Admin", "", "a@example.org")); }, 5},
      {"an administrator's name longer than a user's",
       [](auto& s) {
         return int(RefusalOf([&] { s.InitializeAdminUser(std::string(17, 'A'), "pw", ""); }) ==
                    "The value of \"UserName\" is too long: it holds at most 16 characters, and 17 were given");
       },
       1},
      {"make the administrator", [](auto& s) { return int(s.InitializeAdminUser("Admin", "pw", "a@example.org")); }, 0},
      {"make a second one", [](auto& s) { return int(s.InitializeAdminUser("Other", "pw", "o@example.org")); }, 2},
      {"status", [](auto& s) { return int(s.ServerStatus()); }, 0},
      {"log on, name in another case", [](auto& s) { return LogonCode(s, "ADMIN", "pw"); }, 0},
      {"log on with a wrong password", [](auto& s) { return LogonCode(s, "Admin", "PW"); }, 1},
  });
  EXPECT_EQ(host.Folder().ReadFile("settings.ini").find("Patch Databases=0") != std::string::npos, true);
}

TEST(FirstRun, TheAdministratorHoldsEveryModuleButSoapAndMonitor) {
  ServedService served;
  const contract::TUserAccess& access = *served.Admin().Access;
  std::vector<int> codes;
  for (std::int32_t i = 0; i < access.Count(); ++i) codes.push_back(int(access.GetItem(i)));
  EXPECT_EQ(codes, (std::vector<int>{0, 3, 4, 5, 6}));
  EXPECT_EQ(served.Admin().UserName, kAdminName);
  EXPECT_EQ(served.Admin().AuthenticationCode.size(), 46u);
}

// Users without an administrator (a catalogue that lost him, here behind the catalogue's own
// guard) are no new installation: the set-up makes nobody administrator over their data.
TEST(FirstRun, TheSetUpRefusesACatalogueThatHoldsUsers) {
  ServedService served;
  served.AddUser("Clerk", {contract::TModuleCode::modHelpDesk});
  QueryValue(served.Catalog(),
             "DO $$ BEGIN SET LOCAL session_replication_role = replica; DELETE FROM qmModuleUsers WHERE ModuleCode = 0; "
             "END $$");
  EXPECT_EQ(served.Service().ServerStatus(), contract::TServerStatus::SERVER_STATUS_NO_ADMIN);
  std::string said;
  try {
    served.Service().InitializeAdminUser("Intruder", "pw", "");
  } catch (const rpc::ServerException& e) {
    said = e.what();
  }
  EXPECT_NE(said.find("holds users but no administrator"), std::string::npos) << said;
  EXPECT_EQ(QueryValue(served.Catalog(), "SELECT string_agg(UserName, ',' ORDER BY UserName) FROM qmUserConfigs"),
            "Admin,Clerk");
}

TEST(FirstRun, WithTheDatabaseUnreachableStatusSaysSoAndLogsNothing) {
  HostedService host;
  host.Folder().WriteFile("settings.ini", "[Settings]\nDB Server=127.0.0.1:1\nDB Catalog=x\nDB UserId=u\n");
  ServiceClient client(host.Url());
  EXPECT_EQ(client->ServerStatus(), contract::TServerStatus::SERVER_STATUS_DATABASE_FAILED);
  EXPECT_EQ(host.Folder().ReadFile("EventLog.txt"), "");
  std::unique_ptr<contract::TUser> user;
  try {
    client->Logon(TSessionType::stWindows, "Admin", "pw", 0, user);
    FAIL() << "a logon without a database answered";
  } catch (const rpc::ServerException& e) {
    EXPECT_NE(std::string(e.what()).find("no database connection"), std::string::npos) << e.what();
  }
}

// Were the set-up open during an outage, any local process could point the server at a database
// of its own and make itself administrator there.
TEST(FirstRun, WhileTheDatabaseIsDownTheSetUpIsRefusedAndTheServerKeepsItsDatabase) {
  LinkedCluster cluster;
  HostedService host;
  ServiceClient client(host.Url());
  const std::string catalog = NewCatalogName();
  Converse(*client.proxy, {
      {"set up", [&](auto& s) { return int(s.InitializeDatabaseSettings("", cluster.Server(), catalog, ClusterUser(), "")); }, 0},
      {"status", [](auto& s) { return int(s.ServerStatus()); }, 4},
      {"make the administrator", [](auto& s) { return int(s.InitializeAdminUser("Admin", "pw", "")); }, 0},
  });
  const std::string settings = host.Folder().ReadFile("settings.ini");
  cluster.Stop(catalog);
  const std::string other = NewCatalogName();
  Converse(*client.proxy, {
      {"status while the database is down", [](auto& s) { return int(s.ServerStatus()); }, 1},
      {"set up another database", [&](auto& s) { return int(s.InitializeDatabaseSettings("", ClusterServer(), other, ClusterUser(), "")); }, 2},
  });
  EXPECT_EQ(host.Folder().ReadFile("settings.ini"), settings);
  EXPECT_EQ(QueryValue("postgres", "SELECT count(*) FROM pg_database WHERE datname = '" + other + "'"), "0");
  EXPECT_NE(host.Folder().ReadFile("EventLog.txt").find("Database set-up refused"), std::string::npos);
  cluster.Start();
  Converse(*client.proxy, {
      {"status once the database is back", [](auto& s) { return int(s.ServerStatus()); }, 0},
      {"the administrator logs on", [](auto& s) { return LogonCode(s, "Admin", "pw"); }, 0},
  });
}

TEST(FirstRun, SettingsThatCannotBeReadKeepTheSetUpClosed) {
  HostedService host;
  ASSERT_EQ(mkdir((host.Folder().Path() + "settings.ini").c_str(), 0700), 0);
  ServiceClient client(host.Url());
  EXPECT_EQ(client->InitializeDatabaseSettings("", ClusterServer(), NewCatalogName(), ClusterUser(), ""),
            contract::TResultCode::VEX_RESULT_ACCESS_DENIED);
}

// A database that is not there yet on a server that answers holds no catalog of this system.
TEST(FirstRun, SettingsNamingADatabaseThatIsNotThereLeaveTheSetUpOpen) {
  HostedService host;
  host.Folder().WriteFile("settings.ini", "[Settings]\nDB Server=" + ClusterServer() + "\nDB Catalog=" +
                                              NewCatalogName() + "\nDB UserId=" + ClusterUser() + "\n");
  ServiceClient client(host.Url());
  EXPECT_EQ(client->InitializeDatabaseSettings("", ClusterServer(), NewCatalogName(), ClusterUser(), ""),
            contract::TResultCode::VEX_RESULT_OK);
}

TEST(FirstRun, AFailedUpgradeAnswersPatchFailedAndTriesAgainLater) {
  HostedService host;
  const std::string catalog = ReadyDatabase();
  // The catalog is there but its version is lost: the first migration fails on the tables.
  QueryValue(catalog, "DROP TABLE qmSchemaVersion");
  ServiceClient client(host.Url());
  Converse(*client.proxy, {
      {"set up on the damaged database", [&](auto& s) { return int(s.InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), "")); }, 0},
      {"status", [](auto& s) { return int(s.ServerStatus()); }, 5},
      {"status again", [](auto& s) { return int(s.ServerStatus()); }, 5},
  });
  EXPECT_NE(host.Folder().ReadFile("settings.ini").find("Patch Databases=1"), std::string::npos);
  EXPECT_NE(host.Folder().ReadFile("EventLog.txt").find("Error upgrading database: migration 1"), std::string::npos);
}

// A site's login that reads and writes the catalogue but may not create in its schema: the
// server finds the current catalogue current at its status check, and logs no failed upgrade.
TEST(FirstRun, ALoginThatMayNotCreateInTheSchemaFindsTheCurrentCatalogueCurrent) {
  ServedService served;
  const std::string login = served.Catalog() + "_limited";
  for (const std::string& statement :
       {"CREATE ROLE " + login + " LOGIN",
        "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + login,
        "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + login})
    QueryValue(served.Catalog(), statement);
  WriteServedSetting(served.Host(), setting::kDbUserId, login);
  WriteServedSetting(served.Host(), setting::kPatchDatabases, "1");
  EXPECT_EQ(served.Service().ServerStatus(), contract::TServerStatus::SERVER_STATUS_OK);
  EXPECT_EQ(served.Host().Folder().ReadFile("EventLog.txt").find("Error upgrading database"), std::string::npos)
      << served.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(served.Host().Folder().ReadFile("settings.ini").find("Patch Databases=0"), std::string::npos);
  served.StopServing();
  QueryValue(served.Catalog(), "DROP OWNED BY " + login);
  QueryValue("postgres", "DROP ROLE " + login);
}

// More first status checks at once than the pool has connections: one upgrades on its own
// pooled connection, the others wait for it, none waits on the pool for ever, and the database
// never sees more sessions of the service than the pool holds.
TEST(FirstRun, ConcurrentFirstStatusChecksAllSeeTheUpgradedDatabase) {
  HostedService host;
  const std::string catalog = NewCatalogName();
  {
    ServiceClient client(host.Url());
    ASSERT_EQ(client->InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), ""),
              contract::TResultCode::VEX_RESULT_OK);
  }
  std::atomic<bool> done = false;
  int most_sessions = 0;
  std::thread watcher([&] {
    // One session of its own for the whole watch, left out of the count by its pid: it carries
    // the service's application name, and sessions opened per query would still be ending.
    data::Connection watch(schema::testing::On(catalog));
    while (!done) {
      const data::QueryResult result = watch.Execute(
          "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
          "AND application_name = 'vex' AND pid <> pg_backend_pid()");
      most_sessions = std::max(most_sessions, std::stoi(std::string(result.Text(0, 0))));
    }
  });
  std::vector<int> answers(12, -1);
  std::vector<std::thread> callers;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    callers.emplace_back([&, i] {
      ServiceClient client(host.Url());
      answers[i] = int(client->ServerStatus());
    });
  }
  for (std::thread& caller : callers) caller.join();
  done = true;
  watcher.join();
  EXPECT_EQ(answers, std::vector<int>(12, 4));
  EXPECT_GT(most_sessions, 0);
  EXPECT_LE(most_sessions, 10);  // the pool's bound
}

}  // namespace
}  // namespace vex::service::testing
