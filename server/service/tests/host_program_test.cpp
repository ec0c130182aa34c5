// The server as it runs in production: the vexserverd program in a process of its own, loading
// the server library with this service, set up and logged on to over HTTP.
#include <gtest/gtest.h>

#include "server/service/tests/support/server_program.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

TEST(ServerProgram, SetsUpAndLogsOnOverHttp) {
  ServerProgram server;
  ServiceClient client(server.Url());
  EXPECT_EQ(StatusOnceServing(client), contract::TServerStatus::SERVER_STATUS_DATABASE_FAILED);
  const std::string catalog = NewCatalogName();
  std::unique_ptr<contract::TUser> user;
  Converse(*client.proxy, {
      {"set up the database", [&](auto& s) { return int(s.InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), "")); }, 0},
      {"status", [](auto& s) { return int(s.ServerStatus()); }, 4},
      {"make the administrator", [](auto& s) { return int(s.InitializeAdminUser("Admin", "pw", "")); }, 0},
      {"log on", [&](auto& s) { return int(s.Logon(contract::TSessionType::stWindows, "admin", "pw", 0, user)); }, 0},
  });
}

}  // namespace
}  // namespace vex::service::testing
