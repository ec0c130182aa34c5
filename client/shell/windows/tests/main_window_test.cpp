// The main window of a logged-on administrator against vexserverd: his modules in the navigation,
// pages reached with their own toolbar buttons and slots, a list's first load run once, the
// event threads from the first show to the close, and Log Out.
#include "client/shell/windows/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {
namespace {

// The constructor logs the administrator on through LogonAttempt, so every test starts with a
// session. Each member below takes the ones declared before it, so their order must not change.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    // The test that follows relies on this logon to have left a remembered password, which Log Out
    // must remove.
    EXPECT_TRUE(LogonAttempt(desk_.access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(server_.Address()), kAdmin, kAdminPassword, true}));
  }

  // Searches every level of the navigation tree for an exact text and returns the first match, or
  // null. Callers assert on the result before using it.
  QTreeWidgetItem* NavigationItem(MainWindow& window, const QString& text) {
    const auto found = window.findChild<QTreeWidget*>("navBar")->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }

  // There is no null check here, so a misspelt action name crashes the test instead of failing it.
  bool Shown(MainWindow& window, const char* action) { return window.findChild<QAction*>(action)->isVisible(); }

  ServedServer server_;
  ClientDesk desk_{server_.Address()};
  DialogPrompts prompts_{nullptr, nullptr};
  ResultCheck check_{prompts_, nullptr};
  Desk shell_{desk_.access, check_, prompts_};
};

TEST_F(MainWindowTest, PagesFollowTheNavigationAndLogOutForgetsThePassword) {
  int new_groups = 0;  // the command asks the desk's opener of groups
  // A counting create opener is registered under "qmGroups", so the test can see whether the
  // Groups page's New reached it.
  shell_.openers.Register("qmGroups", {.create = [&] { ++new_groups; }});
  MainWindow window(shell_);
  int users_loads = 0;
  // The counter records how often the Users page runs its first load.
  window.SetPage(DeskhubPage::kUsers, {.first_load = [&] { ++users_loads; }});
  window.SetPage(DeskhubPage::kGroups, {.new_item = window.Command("actNewGroup")});
  window.show();
  // The event threads are running once the window is first shown.
  EXPECT_TRUE(window.EventThreadsRunning());
  EXPECT_EQ(window.windowTitle(), "VEX Deskhub");
  EXPECT_EQ(window.CurrentPage(), DeskhubPage::kWelcome);
  EXPECT_EQ(window.findChild<QLabel*>("tabWelcomeHeader")->text(), "Welcome to VEX Deskhub");
  for (const char* group : {"System", "Calendar", "Helpdesk", "Inventory"}) {
    ASSERT_TRUE(NavigationItem(window, group)) << group;
    EXPECT_FALSE(NavigationItem(window, group)->isHidden()) << group;
  }
  EXPECT_TRUE(window.Command("actGoKnowledgeBase")->isEnabled()) << "the server is reached over HTTP";
  EXPECT_FALSE(Shown(window, "miNew"));
  EXPECT_FALSE(Shown(window, "actSearch")) << "Home has no grid";

  // Each row clicks a navigation item, then checks the page, the stacked widget, the header and
  // the actions that must be shown or hidden. Users comes twice, so the second visit would catch a
  // first load run again.
  struct Visit {
    const char* item;
    DeskhubPage page;
    const char* header;
    std::vector<const char*> shown, hidden;
  } visits[] = {
      {"Groups",
       DeskhubPage::kGroups,
       "System Groups",
       {"miNew", "actSearch", "actFieldChooser"},
       {"actCheckMail", "miDelete"}},
      {"Messages",
       DeskhubPage::kMessages,
       "Messages",
       {"actCheckMail", "actClaim", "actNewFolder"},
       {"miNew", "actScanNetwork"}},
      {"Helpcalls", DeskhubPage::kHelpcalls, "Helpcalls", {"actClaim", "actMergeHelpcalls"}, {"actCheckMail"}},
      {"Networks", DeskhubPage::kNetworks, "Networks", {"actScanNetwork", "actAuditMachine"}, {"actClaim"}},
      {"Appointments", DeskhubPage::kAppointments, "Appointments", {}, {"actSearch", "actScanNetwork"}},
      {"Users", DeskhubPage::kUsers, "System Users", {"actSearch"}, {}},
      {"Users", DeskhubPage::kUsers, "System Users", {}, {}},
  };
  for (const Visit& visit : visits) {
    QTreeWidgetItem* item = NavigationItem(window, visit.item);
    ASSERT_TRUE(item) << visit.item;
    // Emitting itemClicked does what a click does, without needing the item's position on screen.
    emit window.findChild<QTreeWidget*>("navBar")->itemClicked(item, 0);
    EXPECT_EQ(window.CurrentPage(), visit.page) << visit.item;
    // The page's name is also the object name of its stacked widget, and its header label is that
    // name followed by "Header".
    EXPECT_EQ(window.findChild<QStackedWidget*>("pgMain")->currentWidget()->objectName(), PageOf(visit.page).name);
    EXPECT_EQ(window.findChild<QLabel*>(QString(PageOf(visit.page).name) + "Header")->text(), visit.header);
    for (const char* action : visit.shown) EXPECT_TRUE(Shown(window, action)) << visit.item << ": " << action;
    for (const char* action : visit.hidden) EXPECT_FALSE(Shown(window, action)) << visit.item << ": " << action;
  }
  EXPECT_EQ(users_loads, 1) << "a page loads its list on the first visit only";

  // On the Groups page, miNew takes the text and shortcut of the page's New Group command, and
  // triggering it runs that command.
  window.Command("actGoGroups")->trigger();
  auto* new_slot = window.findChild<QAction*>("miNew");
  EXPECT_EQ(new_slot->text(), "New Group");
  EXPECT_EQ(new_slot->shortcut(), QKeySequence("Ctrl+N"));
  new_slot->trigger();
  EXPECT_EQ(new_groups, 1) << "the page's New runs the New Group command";

  ASSERT_TRUE(desk_.settings.Exists(desk_.access.ServerSetting("LastUserPassword")));
  // Log Off hides the window, ends both event threads and forgets the password that was remembered
  // at logon.
  window.Command("actLogOff")->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.EventThreadsRunning()) << "both threads ended with the window";
  EXPECT_FALSE(desk_.settings.Exists(desk_.access.ServerSetting("LastUserPassword")));
}

TEST_F(MainWindowTest, ALowWindowKeepsOnlyTheCurrentPagesGroupOpen) {
  MainWindow window(shell_);
  // At a height of 600 the navigation keeps only one group open; the resize to 900 below turns
  // that off.
  window.resize(1000, 600);
  window.show();
  // Going to Machines opens its Inventory group and closes the others.
  window.Command("actGoMachines")->trigger();
  auto expanded = [&](const char* group) { return NavigationItem(window, group)->isExpanded(); };
  EXPECT_TRUE(expanded("Inventory"));
  EXPECT_FALSE(expanded("System"));
  EXPECT_FALSE(expanded("Helpdesk"));
  NavigationItem(window, "Helpdesk")->setExpanded(true);
  EXPECT_FALSE(expanded("Inventory")) << "expanding one group collapses the others";
  window.resize(1000, 900);
  NavigationItem(window, "System")->setExpanded(true);
  EXPECT_TRUE(expanded("Helpdesk")) << "a tall window leaves the groups as the user set them";
  window.close();
}

TEST_F(MainWindowTest, TheLanguageCommandsRetranslateTheWholeWindow) {
  MainWindow window(shell_);
  window.SetPage(DeskhubPage::kGroups, {.new_item = window.Command("actNewGroup")});
  window.show();
  window.Command("actGoGroups")->trigger();
  // German has no texts, so its command is hidden.
  EXPECT_FALSE(window.Command("actLangGerman")->isVisible()) << "German has no texts";
  EXPECT_TRUE(window.Command("actLangEnglish")->isChecked());
  window.Command("actLangFrench")->trigger();
  QCoreApplication::sendPostedEvents();  // windows hear of the change through posted events
  // The first menu, the stacked header and the slot all changing show the whole window was
  // retranslated, and the choice was stored as 2.
  EXPECT_EQ(window.menuBar()->actions().front()->text(), "&Fichier");
  EXPECT_TRUE(NavigationItem(window, QString::fromUtf8("Système")));
  EXPECT_EQ(window.findChild<QLabel*>("tabGroupsHeader")->text(), QString::fromUtf8("Groupes du système"));
  EXPECT_EQ(window.findChild<QAction*>("miNew")->text(), "Nouveau groupe") << "the slot follows its command";
  EXPECT_EQ(desk_.settings.ReadInteger("language", 1), 2);
  EXPECT_TRUE(window.Command("actLangFrench")->isChecked());
  EXPECT_FALSE(window.Command("actLangEnglish")->isChecked());
  // Switching back restores the slot's English text from its command.
  window.Command("actLangEnglish")->trigger();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(window.findChild<QAction*>("miNew")->text(), "New Group");
  window.close();
}

}  // namespace
}  // namespace vex::client::testing
