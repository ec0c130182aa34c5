#include "client/shell/pages/tests/page_screenshots.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "client/shell/pages/deskhub_window.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/pages/network_page.h"
#include "client/shell/pages/tests/network_tree_screenshots.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/pages/tests/sample_desk.h"
#include "client/shell/windows/language.h"

namespace vex::client::testing {

void PageScreenshots(ScreenshotSession& session) {
  AddSampleDesk(session.Server().Catalog());
  Desk& desk = session.LoggedOnDesk();
  desk.lists.selections.helpcall_activity = contract::TActivityFilter::aftAll;
  const std::unique_ptr<MainWindow> window = MakeDeskhubWindow(desk);
  window->resize(1280, 800);
  window->show();
  session.Save(*window, "home");
  const struct {
    DeskhubPage page;
    const char* file;
  } pages[] = {{DeskhubPage::kUsers, "page-users"},         {DeskhubPage::kGroups, "page-groups"},
               {DeskhubPage::kNetworks, "page-networks"},   {DeskhubPage::kMachines, "page-machines"},
               {DeskhubPage::kAlerts, "page-alerts"},       {DeskhubPage::kSpareParts, "page-spare-parts"},
               {DeskhubPage::kSoftwareLicensing, "page-software"}, {DeskhubPage::kMiscellany, "page-miscellany"},
               {DeskhubPage::kProjects, "page-projects"},   {DeskhubPage::kTasks, "page-tasks"},
               {DeskhubPage::kContacts, "page-contacts"},   {DeskhubPage::kMessages, "page-messages"},
               {DeskhubPage::kHelpcalls, "page-helpcalls"}, {DeskhubPage::kArticles, "page-articles"}};
  for (const auto& page : pages) {
    window->GoTo(page.page);
    session.Save(*window, page.file);
  }

  // The Machines page after the user added Payment Amount, Currency and Salvage Value through Tools >
  // Field Chooser, then after a switch to French from the menu: their captions show whole.
  session.Sql(
      "UPDATE qmMachines SET Cost = 1300.10, Currency = 'EUR', SalvageValue = 250 "
      "WHERE MachineName IN ('FRONTDESK-PC', 'ACCOUNTS-01')");
  window->GoTo(DeskhubPage::kMachines);
  window->findChild<QAction*>("miRefresh")->trigger();
  const QStringList money = {"Payment Amount", "Currency", "Salvage Value"};
  ShowColumnsWithTheFieldChooser(*window, money);
  session.Save(*window, "field-chooser-columns");
  window->Command("actLangFrench")->trigger();
  QCoreApplication::processEvents();
  session.Save(*window, "field-chooser-columns-fr");
  window->Command("actLangEnglish")->trigger();
  QCoreApplication::processEvents();
  ShowColumnsWithTheFieldChooser(*window, money, false);
  session.Sql("UPDATE qmMachines SET Cost = NULL, Currency = NULL, SalvageValue = NULL");
  window->findChild<QAction*>("miRefresh")->trigger();

  // The connections of the network, the alerts opened and the tasks with their notes under them.
  auto* networks = window->findChild<NetworksPage*>();
  window->GoTo(DeskhubPage::kNetworks);
  networks->ChooseNode(networks->NodeOf(NetworksPage::NodeKind::kNetwork, std::stoi(session.Sql("SELECT min(Id) FROM qmNetworks"))));
  session.Save(*window, "page-networks-connections");
  window->GoTo(DeskhubPage::kAlerts);
  window->findChild<ListPage*>("tabAlertsList")->Grid().View()->expandAll();
  session.Save(*window, "page-alerts-expanded");
  // Alerts that audits raised after the logon, brought by the page's Refresh: every column stays
  // where it stood.
  session.Sql("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo, Sent) "
              "SELECT Id, Id, 'qmMachines', MachineName, t, timestamp '2026-03-12 08:00' + t * interval '1 minute', 0 "
              "FROM qmMachines CROSS JOIN (VALUES (8), (17)) v(t) WHERE MachineName IN ('ACCOUNTS-01', 'FRONTDESK-PC')");
  window->findChild<QAction*>("miRefresh")->trigger();
  window->findChild<ListPage*>("tabAlertsList")->Grid().View()->expandAll();
  session.Save(*window, "columns-after-new-rows");
  session.Sql("DELETE FROM qmAlerts WHERE AlertType IN (8, 17)");
  window->findChild<QAction*>("miRefresh")->trigger();
  auto* tasks = window->findChild<ListPage*>("tabTasksList");
  window->GoTo(DeskhubPage::kTasks);
  tasks->Command("actViewNotes")->trigger();
  session.Save(*window, "page-tasks-preview");
  NetworkTreeScreenshots(session, *window);
  // The network's connections after the user switched to French from the menu while they showed.
  window->GoTo(DeskhubPage::kNetworks);
  networks->ChooseNode(networks->NodeOf(NetworksPage::NodeKind::kNetwork, std::stoi(session.Sql("SELECT min(Id) FROM qmNetworks"))));
  window->Command("actLangFrench")->trigger();
  QCoreApplication::processEvents();
  session.Save(*window, "networks-after-switch");
  window->Command("actLangEnglish")->trigger();
  QCoreApplication::processEvents();

  // Help Topics (F1) shows the main window's help page.
  window->GoTo(DeskhubPage::kWelcome);
  window->Command("actHelp")->trigger();
  for (QWidget* help : QApplication::topLevelWidgets()) {
    if (help->objectName() != "help" || !help->isVisible()) continue;
    session.Save(*help, "help-page");
    help->close();
  }

  // The help calls after a filter typed in the Customer column, in English and in French: every
  // column stands where it stood before, Assigned To too, though the calls left are assigned to
  // nobody.
  ListGrid& calls = window->findChild<ListPage*>(QString(PageOf(DeskhubPage::kHelpcalls).name) + "List")->Grid();
  window->GoTo(DeskhubPage::kHelpcalls);
  for (const auto& [language, file] : {std::pair("actLangEnglish", "columns-after-filter"),
                                        std::pair("actLangFrench", "columns-after-filter-fr")}) {
    window->Command(language)->trigger();
    QCoreApplication::processEvents();
    QLineEdit* customer = calls.FilterBox("CustomerName");
    QTest::keyClicks(customer, "eve");
    QTest::keyClick(customer, Qt::Key_Return);
    session.Save(*window, file);
    customer->clear();
  }
  window->Command("actLangEnglish")->trigger();
  QCoreApplication::processEvents();

  // The language changes while a page shows, as a user changes it.
  window->GoTo(DeskhubPage::kHelpcalls);
  SetLanguage(desk.access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  session.Save(*window, "page-helpcalls-fr");
  // The filter row in French: its boxes' placeholder, and yesterday's calls by a date typed as
  // French writes it, in the Opened column the user shows (Field Chooser).
  const int opened_column = calls.List().Model().FieldColumn("DateOpened");
  calls.View()->header()->setSectionHidden(opened_column, false);
  QLineEdit* opened = calls.FilterBox("DateOpened");
  opened->setText(QLocale().toString(QDate::currentDate().addDays(-1), QLocale::ShortFormat));
  emit opened->returnPressed();
  session.Save(*window, "page-helpcalls-filter-fr");
  opened->clear();
  calls.View()->header()->setSectionHidden(opened_column, true);
  window->GoTo(DeskhubPage::kWelcome);
  session.Save(*window, "home-fr");
  // The network's connections at 1280 pixels after the change of language.
  window->GoTo(DeskhubPage::kNetworks);
  session.Save(*window, "networks-fr");
  SetLanguage(desk.access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  window->close();
}

}  // namespace vex::client::testing
