// The per-call check: module sets and monitor sessions.
#include <gtest/gtest.h>

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"
#include "server/token/session_token.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;

TEST(AccessCheck, AMonitorSessionPassesNoCheckThatAdmitsUserSessionsOnly) {
  ServedService served;
  const std::string network =
      QueryValue(served.Catalog(), "INSERT INTO qmNetworks (Description) VALUES ('lan') RETURNING Id");
  const std::string monitor = QueryValue(
      served.Catalog(), "INSERT INTO qmMonitors (NetworkId, MachineName, SessionId) VALUES (" + network + ", 'probe', 77) RETURNING Id");
  contract::TUserAccess rights;
  rights.AddItem(TModuleCode::modMonitor);
  const std::string token = BuildSessionToken(LoadOrCreateTokenKey(served.Host().Folder().Path()),
                                              contract::TSessionType::stMonitor, std::stoi(monitor), 77, rights);
  // UpdateProfilePassword admits any user session: the empty module set.
  EXPECT_EQ(served.Service().UpdateProfilePassword(token, "", "x"), TResultCode::VEX_RESULT_ACCESS_DENIED);
  const std::string replaced = BuildSessionToken(LoadOrCreateTokenKey(served.Host().Folder().Path()),
                                                 contract::TSessionType::stMonitor, std::stoi(monitor), 78, rights);
  EXPECT_EQ(served.Service().UpdateProfilePassword(replaced, "", "x"), TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
}

TEST(AccessCheck, AUserHoldingOnlySoapIsRefused) {
  ServedService served;
  const auto soap = served.AddUser("Robot", {TModuleCode::modSOAP});
  std::unique_ptr<contract::TUserAccess> access;
  EXPECT_EQ(served.Service().GetUserAccess(soap->AuthenticationCode, soap->Id, access), TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(access, nullptr);
  EXPECT_EQ(served.Service().UpdateProfilePassword(soap->AuthenticationCode, kInitialPasswordForTests, "x"), TResultCode::VEX_RESULT_OK);
}

}  // namespace
}  // namespace vex::service::testing
