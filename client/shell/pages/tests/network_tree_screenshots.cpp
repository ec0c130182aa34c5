/*
 * Seeds a second monitor pair on the first network and adds a third network, then opens the
 * Networks page and reloads its tree. It replays one monitor's scan as monitor events and chooses
 * that monitor's node, so its log shows, and saves the scene. It then switches the desk to French,
 * revisits the page, chooses the same node and saves again. Last, it restores English so the
 * window ends as it began.
 */
#include "client/shell/pages/tests/network_tree_screenshots.h"

#include <QCoreApplication>
#include <QTreeWidget>

#include "client/shell/pages/network_page.h"
#include "client/shell/windows/language.h"

namespace vex::client::testing {
namespace {

// What a monitor reports while it scans its network, as the monitor event thread hands it over.
void ReportScan(MainWindow& window, int monitor) {
  // The window itself takes monitor events through this interface, so calling it here stands in
  // for the monitor event thread.
  auto& events = static_cast<lib::IVexMonitorEventImplementor&>(window);
  QDateTime at = QDateTime::currentDateTime();
  // Each event gets its id and the running clock, and the clock then moves on 40 seconds, so the
  // log lines have distinct, rising times: the eight events below span 7 × 40 = 280 seconds.
  const auto report = [&](contract::TMonitorEvent& event, contract::TMonitorEventId id) {
    event.EventId = id;
    event.EventDate = ToOleDateTime(at).value;
    at = at.addSecs(40);
    events.MonitorEventReceived(monitor, event);
  };
  contract::TMonitorEvent plain;
  report(plain, contract::TMonitorEventId::mevServerConnecting);
  report(plain, contract::TMonitorEventId::mevServerOK);
  report(plain, contract::TMonitorEventId::mevScanStart);
  for (const char* machine : {"frontdesk-pc.office.example.org", "accounts-01.office.example.org"}) {
    // An audit event names the machine being audited, so each machine gets its own start and
    // complete pair.
    contract::TMonitorAuditEvent audit;
    audit.MachineName = machine;
    report(audit, contract::TMonitorEventId::mevAuditStart);
    report(audit, contract::TMonitorEventId::mevAuditAuditComplete);
  }
  report(plain, contract::TMonitorEventId::mevScanComplete);
}

}  // namespace

void NetworkTreeScreenshots(ScreenshotSession& session, MainWindow& window) {
  const std::string network = session.Sql("SELECT min(Id) FROM qmNetworks");
  const std::string monitor =
      session.Sql("INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (" + network + ", 'PRINT-SERVER') RETURNING Id");
  session.Sql("INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (" + network + ", 'FRONTDESK-PC')");
  session.Sql("INSERT INTO qmNetworks (OwnerId, Description, RemoteName, NetType, RangeStart, RangeEnd) SELECT OwnerId, "
              "'Warehouse', 'WAREHOUSE', 1, 167772161, 167772414 FROM qmNetworks LIMIT 1");
  window.GoTo(DeskhubPage::kNetworks);
  window.SpeakWithStatus("spkNetworks", QString());  // the tree follows the reloaded networks and monitors
  auto* page = window.findChild<NetworksPage*>();
  ReportScan(window, std::stoi(monitor));
  // The node is looked up by the monitor's id at each call, then made current and handed to
  // ChooseNode, as a user's click would; it runs once per language.
  const auto choose_monitor = [&] {
    QTreeWidgetItem* node = page->NodeOf(NetworksPage::NodeKind::kMonitor, std::stoi(monitor));
    page->Tree()->setCurrentItem(node);
    page->ChooseNode(node);
  };
  choose_monitor();
  session.Save(window, "network-tree");

  // Posted events are flushed so the language change reaches the widgets before the page is shown
  // again.
  SetLanguage(window.TheDesk().access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  window.GoTo(DeskhubPage::kNetworks);  // the toolbar takes the page's commands in French
  choose_monitor();
  session.Save(window, "network-tree-fr");
  // English is restored and flushed the same way, so the window is left in the language it started
  // in.
  SetLanguage(window.TheDesk().access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
}

}  // namespace vex::client::testing
