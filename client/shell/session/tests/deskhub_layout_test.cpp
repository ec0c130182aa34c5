// The main window's shape as data: what a user's rights show, which groups follow which page,
// and the portal addresses it opens.
#include "client/shell/session/deskhub_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace vex::client {
namespace {

using contract::TModuleCode;

// Builds a rights set holding exactly the given modules.
std::unique_ptr<contract::TUserAccess> AccessOf(const std::vector<TModuleCode>& modules) {
  auto access = std::make_unique<contract::TUserAccess>();
  for (TModuleCode module : modules) access->AddItem(module);
  return access;
}

// Names of every Deskhub command that these rights show.
std::set<std::string> ShownCommands(const contract::TUserAccess& access) {
  std::set<std::string> shown;
  for (const CommandInfo& command : DeskhubCommands())
    if (CommandShown(command, access)) shown.insert(command.name);
  return shown;
}

// Each case lists commands that must show, commands that must hide, and whether the navigation
// shows. Commands in neither list are not checked. A right outside the four, such as monitor,
// hides the navigation.
TEST(DeskhubLayout, RightsShowTheirGroupsAndCommands) {
  struct Case {
    const char* name;
    std::vector<TModuleCode> modules;
    bool navigation;
    std::set<std::string> shown, hidden;
  } cases[] = {
      {"administration only",
       {TModuleCode::modAdmin},
       true,
       {"actOptions", "actGoKnowledgeBase"},
       {"actGoReports", "actNewHelpcall", "actScanNetwork", "actNewProject"}},
      {"no right of the four",
       {TModuleCode::modMonitor},
       false,
       {"actLogOff", "actHelpAbout"},
       {"actOptions", "actGoReports", "actAlertHandlers"}},
      {"inventory without calendar",
       {TModuleCode::modInventory},
       true,
       {"actScanNetwork", "actAuditMachine", "actAlertHandlers", "actNewPart"},
       {"actGoReports", "actNewTask"}},
      {"calendar alone",
       {TModuleCode::modCalendar},
       true,
       {"actNewAppointment"},
       {"actNewMessage", "actOptions", "actGoReports"}},
      {"the report right is what shows Reports",
       {TModuleCode::modReportLoom},
       false,
       {"actGoReports"},
       {"actNewTask", "actOptions"}},
  };
  for (const Case& c : cases) {
    const auto access = AccessOf(c.modules);
    // The case name goes with every message, since one test runs all the cases.
    EXPECT_EQ(NavigationShown(*access), c.navigation) << c.name;
    const std::set<std::string> shown = ShownCommands(*access);
    for (const std::string& command : c.shown) EXPECT_TRUE(shown.count(command)) << c.name << ": " << command;
    for (const std::string& command : c.hidden) EXPECT_FALSE(shown.count(command)) << c.name << ": " << command;
  }
}

TEST(DeskhubLayout, EveryPageBelongsToAGroupThatReachesIt) {
  for (const PageInfo& page : DeskhubPages()) {
    int groups = 0;
    for (const NavGroupInfo& group : NavGroups()) {
      if (!GroupHoldsPage(group.group, page.page)) continue;
      ++groups;
      // Welcome may be held by a group without being among its items.
      if (page.page != DeskhubPage::kWelcome) {
        EXPECT_NE(std::find(group.items.begin(), group.items.end(), page.page), group.items.end()) << page.name;
      }
    }
    // Welcome sits in exactly two groups; every other page sits in exactly one.
    EXPECT_EQ(groups, page.page == DeskhubPage::kWelcome ? 2 : 1) << page.name;
  }
}

TEST(DeskhubLayout, PortalPagesLieUnderTheServerBase) {
  // The path after the host is dropped, and VexISAPI.dll is added with the user name and the
  // wpReports page.
  EXPECT_EQ(ReportsPage("http://desk.example.org/VexServer.dll/BIN", "jo"),
            "http://desk.example.org/VexISAPI.dll?username=jo&goto=wpReports");
  // A name is one value of the address, whatever it holds.
  EXPECT_EQ(ReportsPage("http://desk.example.org", "a&goto=x y"),
            "http://desk.example.org/VexISAPI.dll?username=a%26goto%3Dx%20y&goto=wpReports");
  // A trailing slash on the base is not doubled, and the port is kept.
  EXPECT_EQ(KnowledgeBasePage("https://desk.example.org:8443/"), "https://desk.example.org:8443/VexISAPI.dll/wpFAQ");
}

}  // namespace
}  // namespace vex::client
