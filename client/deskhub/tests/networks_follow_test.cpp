// The Networks page after a window loaded the networks list first, as VexDeskhub builds them,
// against vexserverd and PostgreSQL: with the machines on no network, the first visit lists them
// under "Disconnected Machines", the node its tree chooses, with that node's commands, and so do
// Refresh and a visit after another page.
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "client/deskhub/desk_windows.h"
#include "client/inventory/networks/network_details_window.h"
#include "client/shell/pages/network_page.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

class NetworksFollow;

// What loads the networks list before the Networks page's first visit, with the count of networks.
struct LoaderCase {
  const char* name;
  int networks;
  void (*load)(NetworksFollow& test);
};

void PrintTo(const LoaderCase& loader, std::ostream* out) { *out << loader.name; }

class NetworksFollow : public PageTest, public ::testing::WithParamInterface<LoaderCase> {
 public:
  // Machines, New Machine: the wizard's first choice (audit over the network), Next, No to the
  // question when there is no network, Cancel.
  void NewMachineCancelled() {
    Visit(DeskhubPage::kMachines);
    ModalAnswers answers;
    answers.Then([](QWidget* wizard) {
      Click(wizard, "btnNext");
      Click(wizard, "btnCancel");
    });
    if (GetParam().networks == 0) answers.ThenAnswer(false);
    window_->Command("actNewMachine")->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
  }

  // The network's window opened (as from any list), its notes changed and saved.
  void NetworkSaved() {
    desk_->openers.Open("qmNetworks", std::stoi(network_));
    NetworkDetailsWindow* window = ShownWindow<NetworkDetailsWindow>();
    ASSERT_NE(window, nullptr);
    Type(window, "txtNotes", "Second floor");
    QTest::keyClick(window->findChild<QLineEdit*>("txtNotes"), Qt::Key_Return);
    window->SaveAndCloseAction()->trigger();
    ASSERT_EQ(Sql("SELECT Notes FROM qmNetworks WHERE Id = " + network_), "Second floor");
  }

 protected:
  void SetUp() override {
    Sql("DELETE FROM qmNetworks");  // with their connections: every machine is on no network
    if (GetParam().networks == 1)
      network_ =
          Sql("INSERT INTO qmNetworks (OwnerId, Description, RemoteName, NetType) SELECT min(ProfileId), "
              "'Head office LAN', 'HEADOFFICE', 0 FROM qmUserConfigs RETURNING Id");
    OpenWindow();
    RegisterDeskWindows(*desk_);
  }

  // The tree's "Disconnected Machines" node chosen, its machines listed under its name, Scan
  // Network hidden and the networks' Delete disabled.
  void ExpectDisconnectedMachinesListed(const std::string& disconnected) {
    auto* page = window_->findChild<NetworksPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Tree()->currentItem(), page->NodeOf(NetworksPage::NodeKind::kDisconnected, 0));
    EXPECT_EQ(window_->HeaderText(DeskhubPage::kNetworks).toStdString(), "Disconnected Machines");
    EXPECT_EQ(page->Machines().ShownGrid(), 1);
    EXPECT_EQ(Keys(page->Machines().Grid()), disconnected);
    EXPECT_FALSE(window_->Command("actScanNetwork")->isVisible());
    EXPECT_TRUE(window_->Command("actAuditMachine")->isVisible());
    EXPECT_FALSE(page->Command("actDeleteNetworks")->isEnabled());
  }

  std::string network_;
};

TEST_P(NetworksFollow, TheFirstVisitListsTheDisconnectedMachinesUnderTheirNodeWithItsCommands) {
  const std::string disconnected =
      Sql("SELECT string_agg(Id::text, ',' ORDER BY MachineName) FROM qmMachines m WHERE IsArchived = 0 AND NOT EXISTS "
          "(SELECT 1 FROM qmNetworkMachines n WHERE n.MachineId = m.Id AND n.IsArchived = 0)");
  ASSERT_FALSE(disconnected.empty());
  GetParam().load(*this);
  ASSERT_TRUE(desk_->lists.List("refNetworks").Subscriber().Loaded()) << "loaded before the visit";
  {
    // With no network, the page's own offer of the network wizard, declined.
    ModalAnswers answers;
    if (GetParam().networks == 0) answers.ThenAnswer(false);
    window_->GoTo(DeskhubPage::kNetworks);
    EXPECT_EQ(answers.Pending(), 0u);
  }
  {
    SCOPED_TRACE("first visit");
    ExpectDisconnectedMachinesListed(disconnected);
    EXPECT_FALSE(window_->findChild<QAction*>("miDelete")->isEnabled()) << "the toolbar's Delete is the node's";
  }
  window_->findChild<QAction*>("miRefresh")->trigger();
  {
    SCOPED_TRACE("after Refresh");
    ExpectDisconnectedMachinesListed(disconnected);
  }
  window_->GoTo(DeskhubPage::kMachines);
  window_->GoTo(DeskhubPage::kNetworks);
  {
    SCOPED_TRACE("after another page");
    ExpectDisconnectedMachinesListed(disconnected);
  }
}

INSTANTIATE_TEST_SUITE_P(WhateverLoadedTheNetworks, NetworksFollow,
                         ::testing::Values(LoaderCase{"MachineWizardWithNoNetwork", 0,
                                                      [](NetworksFollow& test) { test.NewMachineCancelled(); }},
                                           LoaderCase{"MachineWizardWithOneNetwork", 1,
                                                      [](NetworksFollow& test) { test.NewMachineCancelled(); }},
                                           LoaderCase{"NetworkWindowSaved", 1,
                                                      [](NetworksFollow& test) { test.NetworkSaved(); }}),
                         [](const ::testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::client::testing
