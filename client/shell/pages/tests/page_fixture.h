// The main window of VexDeskhub against a vexserverd with the sample office, which the tests of
// one executable share: each test logs on with a desk of its own (the administrator, or a user
// of given rights) and builds the window the program builds.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "client/shell/pages/deskhub_window.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/windows/tests/served_client.h"
#include "server/service/tests/support/service_conversation.h"
#include "vex/lib/module_rights.h"

namespace vex::client::testing {

// Counts the loads of a list (each is one call of the server) while it lives.
class LoadCounter {
 public:
  explicit LoadCounter(ServerList& list);
  ~LoadCounter();
  int Count() const { return count_; }

 private:
  lib::RefreshSubscriber& subscriber_;
  std::function<void()> load_;
  int count_ = 0;
};

class PageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // Logs the user on (the administrator by default) and opens the program's main window; the
  // client's settings are given `settings` first.
  void OpenWindow(const std::string& user = kAdmin, const std::string& password = kAdminPassword,
                  const std::function<void(ClientSettings&)>& settings = {});
  // A user of these rights, who logs on with his initial password.
  static void AddUser(const std::string& name, std::initializer_list<contract::TModuleCode> rights);
  static std::string Sql(const std::string& sql);

  ListPage& Page(DeskhubPage page) const;
  // The page shown, its list loaded.
  ListPage& Visit(DeskhubPage page);

  inline static ServedServer* server_ = nullptr;
  static constexpr const char* kInitialPassword = service::testing::kInitialPasswordForTests;
  std::unique_ptr<ClientDesk> client_;
  std::unique_ptr<DialogPrompts> prompts_;
  std::unique_ptr<ResultCheck> check_;
  // How the result check asks for a logon again; none: an authentication failure is only told.
  std::function<void()> relogon_;
  std::unique_ptr<Desk> desk_;
  std::unique_ptr<MainWindow> window_;
};

// The captions of the columns shown, in the order they stand.
QStringList ShownCaptions(const ListGrid& grid);
// Each record row's text in the field's column, top to bottom.
QStringList ColumnTexts(ListGrid& grid, const QString& field);
// The key of each record row, top to bottom, joined by commas: as string_agg writes them.
std::string Keys(ListGrid& grid);
// A user's click on the record row, in its first column shown.
void ClickRow(ListGrid& grid, int row);
// Tools > Field Chooser on the page that shows, answered as a user does: the columns of these
// captions ticked (or, with shown false, cleared), then OK. False when the chooser did not open.
bool ShowColumnsWithTheFieldChooser(MainWindow& window, const QStringList& captions, bool shown = true);

}  // namespace vex::client::testing
