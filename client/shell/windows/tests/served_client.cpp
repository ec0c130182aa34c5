#include "client/shell/windows/tests/served_client.h"

#include <gtest/gtest.h>

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {

ClientDesk::ClientDesk(const std::string& server, const std::string& program_folder)
    : settings(QString::fromStdString(folder_.Path() + "client.ini")),
      access(settings, program_folder.empty() ? folder_.Path() : program_folder, server) {}

ServedServer::ServedServer() : catalog_(service::testing::ReadyDatabase()) {
  using namespace service::testing;
  EXPECT_EQ(StatusOnceServing(client_), contract::TServerStatus::SERVER_STATUS_DATABASE_FAILED);
  Converse(Service(), {
      {"set up the database", [&](auto& s) { return int(s.InitializeDatabaseSettings("", ClusterServer(), catalog_, ClusterUser(), "")); }, 0},
      {"make the administrator", [](auto& s) { return int(s.InitializeAdminUser(kAdmin, kAdminPassword, "admin@example.org")); }, 0},
      {"log on", [&](auto& s) { return int(s.Logon(contract::TSessionType::stWeb, kAdmin, kAdminPassword, 0, admin_)); }, 0},
  });
}

}  // namespace vex::client::testing
