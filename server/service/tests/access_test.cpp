// The per-call check: module sets, monitor sessions, and which callers count as local for the
// operations that take no token.
#include <gtest/gtest.h>

#include "server/service/core/service_context.h"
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
  EXPECT_EQ(served.Service().UpdateProfilePassword(soap->AuthenticationCode, "", "x"), TResultCode::VEX_RESULT_OK);
}

struct CallerCase {
  std::string name;
  dispatch::Transport transport;
  std::string address;
  bool local;
};

class LocalCaller : public ::testing::TestWithParam<CallerCase> {};

TEST_P(LocalCaller, OnlyThisProcessAndLoopbackCount) {
  vex::testing::TempFolder folder;
  ServiceEnvironment environment(folder.Path());
  ServiceContext context(environment);
  dispatch::CallContext call;
  call.caller = {GetParam().transport, GetParam().address};
  context.Activate(call);
  EXPECT_EQ(context.IsLocalCaller(), GetParam().local);
  context.Deactivate();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalCaller,
    ::testing::Values(CallerCase{"InProcess", dispatch::Transport::InProcess, "", true},
                      CallerCase{"Loopback", dispatch::Transport::Http, "127.0.0.1", true},
                      CallerCase{"LoopbackRange", dispatch::Transport::Http, "127.8.9.10", true},
                      CallerCase{"IPv6Loopback", dispatch::Transport::Http, "::1", true},
                      CallerCase{"MappedLoopback", dispatch::Transport::Http, "::ffff:127.0.0.1", true},
                      CallerCase{"LanAddress", dispatch::Transport::Http, "10.0.0.5", false},
                      CallerCase{"MappedLan", dispatch::Transport::Http, "::ffff:10.0.0.5", false},
                      CallerCase{"NoAddress", dispatch::Transport::Http, "", false},
                      CallerCase{"HostName", dispatch::Transport::Http, "localhost.evil.org", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::service::testing
