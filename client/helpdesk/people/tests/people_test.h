// What the family's tests share: one vexserverd for the suite (each case makes rows of its own,
// so the cases do not disturb each other), SQL on its catalog, users made behind the client's
// back, and desks logged on to it with the family's openers.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string>

#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/tests/served_client.h"
#include "vex/settings/setting_keys.h"

namespace vex::client {
class ListLookupBox;
class RecordWindow;
}

namespace vex::client::testing {

// The password the suite's users log on with.
inline constexpr char kUserPassword[] = "first day";

// A client of its own, logged on, with the desk the program makes and the family's openers.
class PeopleDesk {
 public:
  PeopleDesk(const std::string& address, const std::string& user, const std::string& password);

  ClientDesk client;
  DialogPrompts prompts{nullptr, nullptr};
  ResultCheck check{prompts, nullptr};
  Desk desk{client.access, check, prompts};
};

// Picks the row of that text in a lookup box as a user does.
void Choose(ListLookupBox* box, const QString& text);

class PeopleWindowsTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // The first value the statement answers.
  static std::string Sql(const std::string& statement);
  static std::int32_t SqlId(const std::string& statement) { return std::stoi(Sql(statement)); }
  // A user with these rights and kUserPassword; answers his id.
  static std::int32_t AddUser(const std::string& name, std::initializer_list<contract::TModuleCode> rights);
  // A value of the server's settings.ini, as a save of the System Settings window writes it.
  static void WriteServerSetting(setting::Text key, const std::string& value);
  // A desk logged on as that user.
  static std::unique_ptr<PeopleDesk> LogOn(const std::string& user, const std::string& password);

  // Lets windows closed with deferred deletion go.
  static void FreeClosedWindows();
  // Cancels the window's edits, saying Yes to the question, and lets it go.
  static void CancelAndClose(RecordWindow* window);
  // Types the text in place of what the window's box holds, as a user selecting it all does, then
  // saves and closes, saying OK once when `refused`; answers what was told.
  static QStringList TypeAndSave(RecordWindow* window, const char* box, const QString& typed, bool refused);

 protected:
  Desk& AdminDesk() { return admin_->desk; }
  // The administrator's client folder, for files a test writes.
  const std::string& AdminFolder() const { return admin_->client.Folder(); }

 private:
  inline static ServedServer* server_ = nullptr;
  std::unique_ptr<PeopleDesk> admin_ = LogOn(kAdmin, kAdminPassword);
};

}  // namespace vex::client::testing
