/*
 * A shared fixture for the people windows' tests. SetUpTestSuite starts one server and writes
 * kUserPassword as its initial password, so users made by AddUser log on with it;
 * TearDownTestSuite frees it. Helpers query its catalog, create users through the service with the
 * admin token, and log desks on. The window helpers drive record windows as a user would, answer
 * modal questions through ModalAnswers, then run deferred deletions so a closed window's QPointer
 * turns null.
 */
#include "client/helpdesk/people/tests/people_test.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include "client/helpdesk/people/list_lookup_box.h"
#include "client/helpdesk/people/people_windows.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/record_window.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/settings/setting_keys.h"

namespace vex::client::testing {

PeopleDesk::PeopleDesk(const std::string& address, const std::string& user, const std::string& password)
    : client(address) {
  // A failed logon is only recorded, with the user's name; the constructor goes on and still
  // registers the openers.
  EXPECT_TRUE(LogonAttempt(client.access, prompts, DeskhubModules())
                  .Run({QString::fromStdString(address), QString::fromStdString(user),
                        QString::fromStdString(password), false}))
      << user;
  RegisterPeopleWindows(desk);
}

void Choose(ListLookupBox* box, const QString& text) {
  // findText answers -1 when no row holds the text. The ASSERT returns from this function only, so
  // the caller's test goes on.
  const int row = box->findText(text);
  ASSERT_GE(row, 0) << text.toStdString();
  box->setCurrentIndex(row);
  // setCurrentIndex alone does not emit activated, so it is emitted here as a user's pick would.
  emit box->activated(row);
}

void PeopleWindowsTest::SetUpTestSuite() {
  server_ = new ServedServer;
  setting::WriteSetting(SettingsFile(server_->Folder().Path() + "settings.ini"), service::kInitialPassword,
                        kUserPassword);
}

void PeopleWindowsTest::TearDownTestSuite() {
  delete server_;
  server_ = nullptr;
}

std::string PeopleWindowsTest::Sql(const std::string& statement) {
  return service::testing::QueryValue(server_->Catalog(), statement);
}

std::int32_t PeopleWindowsTest::AddUser(const std::string& name, std::initializer_list<contract::TModuleCode> rights) {
  contract::TUser user;
  user.UserName = name;
  for (contract::TModuleCode right : rights) user.Access->AddItem(right);
  bool mailed = false;
  std::int32_t id = 0;
  // A failed creation is recorded and answers the id as it stood, 0.
  EXPECT_EQ(server_->Service().CreateUser(server_->AdminToken(), &user, mailed, id),
            contract::TResultCode::VEX_RESULT_OK)
      << name;
  return id;
}

void PeopleWindowsTest::WriteServerSetting(setting::Text key, const std::string& value) {
  setting::WriteSetting(SettingsFile(server_->Folder().Path() + "settings.ini"), key, value);
}

std::unique_ptr<PeopleDesk> PeopleWindowsTest::LogOn(const std::string& user, const std::string& password) {
  return std::make_unique<PeopleDesk>(server_->Address(), user, password);
}

// Runs pending deleteLater calls without an event loop.
void PeopleWindowsTest::FreeClosedWindows() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void PeopleWindowsTest::CancelAndClose(RecordWindow* window) {
  ModalAnswers answers;
  // Says Yes if the window asks before dropping its edits.
  answers.ThenAnswer(true);
  window->CancelAction()->trigger();
  FreeClosedWindows();
}

QStringList PeopleWindowsTest::TypeAndSave(RecordWindow* window, const char* box, const QString& typed, bool refused) {
  window->show();
  QApplication::setActiveWindow(window);
  auto* editor = window->findChild<QWidget*>(box);
  if (editor == nullptr) qFatal("no box %s in %s", box, qPrintable(window->objectName()));
  editor->setFocus();
  // Called by name because the box is only known as a QWidget. The Backspace after it clears the
  // selected text.
  QMetaObject::invokeMethod(editor, "selectAll");
  QTest::keyClick(editor, Qt::Key_Backspace);
  TypeInto(*editor, typed);
  ModalAnswers answers;
  // One OK for the refusal message.
  if (refused) answers.ThenOk();
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  // Every queued answer must have been used.
  EXPECT_EQ(answers.Pending(), 0u);
  return answers.Said();
}

}  // namespace vex::client::testing
