// The state of one call: reset at every activation, whatever the call before left, and who
// counts as a local caller for the operations that take no token.
#include "server/service/core/service_context.h"

#include <gtest/gtest.h>

#include "server/service/service_areas.h"
#include "server/service/tests/support/test_cluster.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex::service {
namespace {

// Each test gets a fresh temporary folder, an environment over it and one context bound to that
// environment; members are built in declaration order, so folder_ must stay above environment_,
// which must stay above context_.
class ServiceContextTest : public ::testing::Test {
 protected:
  // Rewrites settings.ini in the folder so that it points at the test cluster's server and user
  // with the given catalog; a call activated after the rewrite reads the new catalog, as the
  // catalog-switching test shows.
  void UseCatalog(const std::string& catalog) {
    folder_.WriteFile("settings.ini", "[Settings]\nDB Server=" + testing::ClusterServer() + "\nDB Catalog=" + catalog +
                                          "\nDB UserId=" + testing::ClusterUser() + "\n");
  }

  vex::testing::TempFolder folder_;
  ServiceEnvironment environment_{folder_.Path(), ServiceAreas()};
  ServiceContext context_{environment_};
};

// The first activation leaves behind a user, a failed result, an access right and an applied id
// mapping; the second must find each at its default: user_id -1, an OK result, no access items,
// empty id text and no current user.
TEST_F(ServiceContextTest, ACallFindsNothingOfTheCallBefore) {
  context_.Activate({});
  context_.user_id = 7;
  context_.last_result = contract::TResultCode::VEX_RESULT_ACCESS_DENIED;
  context_.access.AddItem(contract::TModuleCode::modAdmin);
  context_.Applied().ids.Record("qmGroups", data::Value(-1), data::Value(5));
  context_.Deactivate();

  context_.Activate({});
  EXPECT_EQ(context_.user_id, -1);
  EXPECT_TRUE(context_.LastResultOK());
  EXPECT_EQ(context_.access.Count(), 0);
  EXPECT_EQ(context_.Applied().ids.Text(), "");
  EXPECT_EQ(context_.CurrentUser(), nullptr);
  context_.Deactivate();
}

// No settings file is written, so the context has no database to reach, and Db() throws
// NoDatabaseError instead of returning.
TEST_F(ServiceContextTest, WithoutADatabaseACallGetsAClearError) {
  context_.Activate({});
  EXPECT_FALSE(context_.IsConnected());
  EXPECT_THROW(context_.Db(), NoDatabaseError);
  context_.Deactivate();
}

// CurrentUser is null while user_id is unset, then it loads the profile rows inserted above; the
// spaces around FirstName survive, and a second call returns the same pointer, so the profile is
// read once per activation.
TEST_F(ServiceContextTest, TheCurrentUserIsHisStoredProfileLoadedOncePerCall) {
  const std::string catalog = testing::ReadyDatabase();
  UseCatalog(catalog);
  const std::string id = testing::QueryValue(catalog, "INSERT INTO qmContacts (FileAs, FirstName) VALUES ('Ann', ' Ann ') RETURNING Id");
  testing::QueryValue(catalog, "INSERT INTO qmUserConfigs (ProfileId, UserName, TimeZoneOffset) VALUES (" + id + ", 'ann', 90)");
  context_.Activate({});
  EXPECT_EQ(context_.CurrentUser(), nullptr);
  context_.user_id = std::stoi(id);
  const contract::TUser* user = context_.CurrentUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->FirstName, " Ann ");
  EXPECT_EQ(user->TimeZoneOffset, 90);
  EXPECT_EQ(context_.CurrentUser(), user);
  context_.Deactivate();
}

// The first activation never asks for the database, so the pool opens nothing; IsConnected in the
// second opens one connection, which Deactivate leaves idle in the pool.
TEST_F(ServiceContextTest, OnlyACallThatAsksForTheDatabaseTakesAConnection) {
  UseCatalog(testing::ReadyDatabase());
  context_.Activate({});
  context_.Deactivate();
  EXPECT_EQ(environment_.Pool().OpenCount(), 0u);
  context_.Activate({});
  EXPECT_TRUE(context_.IsConnected());
  EXPECT_EQ(environment_.Pool().OpenCount(), 1u);
  context_.Deactivate();
  EXPECT_EQ(environment_.Pool().IdleCount(), 1u);
}

// Walks first, second, then first again: each activation reads the rewritten settings, so
// current_database() follows the catalog even when it returns to one used before.
TEST_F(ServiceContextTest, AChangedDatabaseLoginIsReadByTheNextCall) {
  const std::string first = testing::ReadyDatabase();
  const std::string second = testing::ReadyDatabase();
  for (const std::string& catalog : {first, second, first}) {
    UseCatalog(catalog);
    context_.Activate({});
    EXPECT_EQ(context_.Db().Execute("SELECT current_database()").Text(0, 0), catalog);
    context_.Deactivate();
  }
}

// One parameter row: the transport and address the caller comes with, and whether IsLocalCaller
// must accept it.
struct CallerCase {
  std::string name;
  dispatch::Transport transport;
  std::string address;
  bool local;
};

class LocalCaller : public ServiceContextTest, public ::testing::WithParamInterface<CallerCase> {};

// Only the caller's transport and address are set; every other part of the CallContext keeps its
// default.
TEST_P(LocalCaller, OnlyThisProcessAndLoopbackCount) {
  dispatch::CallContext call;
  call.caller = {GetParam().transport, GetParam().address};
  context_.Activate(call);
  EXPECT_EQ(context_.IsLocalCaller(), GetParam().local);
  context_.Deactivate();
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
}  // namespace vex::service
