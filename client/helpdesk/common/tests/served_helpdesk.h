// The help-desk windows' tests: one vexserverd (over HTTP on loopback, with PostgreSQL of
// scripts/with-postgres) shared by a suite, and for each test a client logged on as its
// administrator with the desk the program makes. Boxes are real; ModalAnswers answers them.
// Windows a test leaves open go with the test, before its desk.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "client/shell/lists/desk.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/tests/served_client.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {

class ServedHelpdeskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServedServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    denied_token_.clear();
  }

  // A value of the server's settings.ini.
  template <typename Key, typename Value>
  static void SetServerSetting(Key key, const Value& value) {
    setting::WriteSetting(SettingsFile(WithTrailingSlash(server_->Folder().Path()) + "settings.ini"), key, value);
  }

  // A user of the one right, with the initial password; answers his id.
  static std::int32_t AddUser(const std::string& name, contract::TModuleCode right) {
    SetServerSetting(service::kInitialPassword, service::testing::kInitialPasswordForTests);
    contract::TUser user;
    user.UserName = name;
    user.Email = name + "@example.org";
    user.Access->AddItem(right);
    bool mailed = false;
    std::int32_t id = 0;
    EXPECT_EQ(server_->Service().CreateUser(server_->AdminToken(), &user, mailed, id), contract::TResultCode::VEX_RESULT_OK);
    return id;
  }

  // The session of a user without the help desk: the help desk's calls made with it are refused
  // with "Access denied.".
  static std::string DeniedToken() {
    if (!denied_token_.empty()) return denied_token_;
    const std::string name = "calendar-only";
    AddUser(name, contract::TModuleCode::modCalendar);
    std::unique_ptr<contract::TUser> session;
    EXPECT_EQ(server_->Service().Logon(contract::TSessionType::stWeb, name, service::testing::kInitialPasswordForTests,
                                       0, session),
              contract::TResultCode::VEX_RESULT_OK);
    denied_token_ = session ? session->AuthenticationCode : std::string();
    return denied_token_;
  }

  ServedHelpdeskTest() {
    EXPECT_TRUE(LogonAttempt(client_.access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(server_->Address()), kAdmin, kAdminPassword, false}));
  }

  ~ServedHelpdeskTest() override {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->parentWidget() == nullptr && window->testAttribute(Qt::WA_DeleteOnClose)) windows << window;
    for (const QPointer<QWidget>& window : windows) delete window.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The session the client's calls carry from now on: the client reads it from its settings.
  void UseSession(const std::string& token) {
    client_.settings.WriteString(client_.access.ServerSetting("AuthenticationCode"), QString::fromStdString(token));
  }

  static std::string Sql(const std::string& statement) {
    return service::testing::QueryValue(server_->Catalog(), statement);
  }

  // Frees the windows closed so far.
  static void FreeClosedWindows() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  inline static ServedServer* server_ = nullptr;
  inline static std::string denied_token_;
  ClientDesk client_{server_->Address()};
  DialogPrompts prompts_{nullptr, nullptr};
  ResultCheck check_{prompts_, nullptr};
  Desk desk_{client_.access, check_, prompts_};
};

}  // namespace vex::client::testing
