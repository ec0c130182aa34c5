/*
 * Brings a freshly started vexserverd to a usable state. It first checks that the server reports a
 * failed database. It then sets up the database, creates the administrator and logs him on,
 * keeping that session in admin_.
 */
#include "server/service/tests/support/served_server.h"

#include <gtest/gtest.h>

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {

ServedServer::ServedServer() : catalog_(ReadyDatabase()) {
  // No settings.ini is written, so the server has no database yet.
  EXPECT_EQ(StatusOnceServing(client_), contract::TServerStatus::SERVER_STATUS_DATABASE_FAILED);
  // Logon fills admin_, which AdminToken dereferences.
  Converse(Service(), {
      {"set up the database", [&](auto& s) { return int(s.InitializeDatabaseSettings("", ClusterServer(), catalog_, ClusterUser(), "")); }, 0},
      {"make the administrator", [](auto& s) { return int(s.InitializeAdminUser(kAdminName, kAdminPassword, "admin@example.org")); }, 0},
      {"log on", [&](auto& s) { return int(s.Logon(contract::TSessionType::stWeb, kAdminName, kAdminPassword, 0, admin_)); }, 0},
  });
}

}  // namespace vex::service::testing
