/*
 * Keeps one served server for the whole test program and gives the tests their ways into it.
 * SharedServer makes the server on first call and sets its initial password. A gtest global
 * environment frees the server at teardown. AddUser and NewGroup call the service directly with
 * the admin token and read ids back, so the client under test learns of them only from the server.
 * AdminDesk logs its own client on and registers the admin window openers on its desk.
 */
#include "client/helpdesk/admin/tests/admin_desk.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/helpdesk/admin/admin_windows.h"
#include "client/shell/session/logon_attempt.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {
namespace {

// A function-local static, so the pointer exists on first use whatever the order of static
// initialization, and the environment can reset it.
std::unique_ptr<ServedServer>& Server() {
  static std::unique_ptr<ServedServer> server;
  return server;
}

// Ends the server with the test program, before the static objects go.
class SharedServerEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { Server().reset(); }
};

// Registered during static initialization, before the tests run; gtest takes ownership of the
// environment.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SharedServerEnvironment);

}  // namespace

SettingsFile ServerSettings() { return SettingsFile(SharedServer().Folder().Path() + "settings.ini"); }

ServedServer& SharedServer() {
  if (!Server()) {
    Server() = std::make_unique<ServedServer>();
    // Written once, only when the server is first made, so every later user gets kFirstPassword.
    SetServerSetting(service::kInitialPassword, kFirstPassword);
  }
  return *Server();
}

std::string Sql(const std::string& statement) {
  return service::testing::QueryValue(SharedServer().Catalog(), statement);
}

std::int32_t AddUser(const std::string& name, std::initializer_list<contract::TModuleCode> rights) {
  contract::TUser user;
  user.UserName = name;
  user.Email = name + "@example.org";
  for (contract::TModuleCode right : rights) user.Access->AddItem(right);
  bool mailed = false;
  std::int32_t id = 0;
  ServedServer& server = SharedServer();
  // EXPECT rather than ASSERT: a refused create is reported, and the function still returns,
  // answering 0.
  EXPECT_EQ(server.Service().CreateUser(server.AdminToken(), &user, mailed, id), contract::TResultCode::VEX_RESULT_OK)
      << name;
  return id;
}

std::int32_t NewGroup(const std::string& name) {
  ServedServer& server = SharedServer();
  EXPECT_EQ(server.Service().CreateGroup(server.AdminToken(), name), contract::TResultCode::VEX_RESULT_OK);
  // The id is found by name, so each case must make a group name no other case uses.
  return std::stoi(Sql("SELECT Id FROM qmGroups WHERE GroupName = '" + name + "'"));
}

AdminDesk::AdminDesk(const std::string& user, const std::string& password) {
  // A failed logon is reported but the constructor carries on and still registers the openers.
  EXPECT_TRUE(LogonAttempt(client.access, prompts, DeskhubModules())
                  .Run({QString::fromStdString(SharedServer().Address()), QString::fromStdString(user),
                        QString::fromStdString(password), false}))
      << user;
  RegisterAdminWindows(desk);
}

// Runs the pending deleteLater requests, so a QPointer to a closed window becomes null.
void FreeClosedWindows() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace vex::client::testing
