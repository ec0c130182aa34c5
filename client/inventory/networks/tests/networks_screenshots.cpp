/*
 * Drives the network, scan, machine-wizard and monitor windows through scripted scenes and saves a
 * screenshot of each, first in English and then in French with a "-fr" suffix. Rows that no window
 * needs to create are inserted straight into the database through session.Sql, whose result is the
 * text of the RETURNING Id column. The English network wizard pass stores the "Branch office"
 * network, and later scenes look it up by description. So NetworkWizardScenes must run before the
 * details, machine and monitor scenes. The language is set back to English at the end.
 */
#include "client/inventory/networks/tests/networks_screenshots.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <stdexcept>

#include "client/inventory/audit/snapshot_file.h"
#include "client/inventory/networks/monitor_details_window.h"
#include "client/inventory/networks/network_details_window.h"
#include "client/inventory/networks/network_scan_window.h"
#include "client/inventory/networks/network_windows.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/shown_window.h"
#include "vex/lib/dotted_ip.h"

namespace vex::client::testing {
namespace {

using namespace std::chrono_literals;

// Waits for the condition in short steps; false when it took longer than the limit.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
  // Returning condition() once more after the loop means a condition met right at the deadline
  // still counts as success; QTest::qWait keeps processing events, so the windows go on working
  // while the test waits.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition() && std::chrono::steady_clock::now() < deadline) QTest::qWait(20);
  return condition();
}

// Throws with the window class's name when no such window is visible, so a scene stops with a
// readable error instead of going on with a null window.
template <class W>
W* Shown() {
  if (W* window = ShownWindow<W>()) return window;
  throw std::runtime_error(std::string("no window ") + W::staticMetaObject.className());
}

// Runs `open`, which shows a modal wizard, and drives the wizard with `drive` once it is the
// modal window; `drive` ends by closing it.
void WhileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& drive) {
  // The timer runs inside whatever event loop open() enters for the modal wizard, so drive is
  // called from there, not after open() returns; poll lives on this stack frame for the whole time
  // open() runs.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    // Stopped before drive so the wizard is driven once, even though drive itself processes events
    // while clicking through pages.
    poll.stop();
    drive(*dialog);
  });
  poll.start(20);
  open();
}

// Each helper finds the control by its object name, such as "btnNext" or "btnOK" given in
// LayOutWizard, and acts on it as a user would.
void Type(QWidget& window, const char* edit, const QString& text) { window.findChild<QLineEdit*>(edit)->setText(text); }
void Press(QWidget& window, const char* button) { window.findChild<QPushButton*>(button)->click(); }
void Choose(QWidget& window, const char* choice) { window.findChild<QRadioButton*>(choice)->setChecked(true); }

// A scan of the loopback range: this machine is audited through its own files.
void ScanScenes(ScreenshotSession& session, Desk& desk, std::int32_t network, const QString& suffix) {
  // The scan window for the "Server room" network, whose range is the single loopback address.
  desk.openers.Open("scan-network", network);
  auto* window = Shown<NetworkScanWindow>();
  session.Save(*window, "scan-setup" + suffix);
  window->show();
  // Next starts the scan from the setup page.
  window->findChild<QPushButton*>("btnNext")->click();
  auto* log = window->findChild<QPlainTextEdit*>("memLog");
  // The running screenshot waits up to 60 s for the first log line, or for a scan that has already
  // ended.
  WaitFor([&] { return !log->toPlainText().isEmpty() || !window->IsScanning(); }, 60s);
  session.Save(*window, "scan-running" + suffix);
  // The finished screenshot needs the scan to end; after 120 s more the whole run stops with an
  // error.
  if (!WaitFor([&] { return !window->IsScanning(); }, 120s)) throw std::runtime_error("the scan did not end");
  session.Save(*window, "scan-finished" + suffix);
  window->close();
}

// The wizard stores the branch office's range; nothing is scanned.
void NetworkWizardScenes(ScreenshotSession& session, Desk& desk, const QString& suffix) {
  WhileModal([&desk] { desk.openers.Create("qmNetworks"); },
             [&](QWidget& wizard) {
               Choose(wizard, "rbRange");
               Type(wizard, "edFrom", "10.20.0.1");
               Type(wizard, "edTo", "10.20.0.254");
               session.Save(wizard, "network-wizard-type" + suffix);
               wizard.show();
               Press(wizard, "btnNext");
               Type(wizard, "edUserName", "BRANCH\\auditor");
               Type(wizard, "edPassword", "Audit-2024");
               session.Save(wizard, "network-wizard-credentials" + suffix);
               wizard.show();
               Press(wizard, "btnNext");
               Type(wizard, "edDescription", "Branch office");
               Type(wizard, "edNotes", "Second floor, rack B");
               session.Save(wizard, "network-wizard-details" + suffix);
               wizard.show();
               // Only the English pass (empty suffix) presses OK and stores the network; the
               // French pass cancels, so exactly one "Branch office" row exists for the SELECT in
               // NetworksScreenshots.
               if (suffix.isEmpty())
                 Press(wizard, "btnOK");
               else
                 Press(wizard, "btnCancel");
             });
}

void NetworkDetailsScenes(ScreenshotSession& session, Desk& desk, std::int32_t network) {
  // A help call and a task are inserted and then linked to the network through qmReferences rows,
  // so the details window has history to show; the task's owner is the user with the lowest Id.
  const std::string call = session.Sql(
      "INSERT INTO qmHelpcalls (DateOpened, Subject, Status, Priority) VALUES (timestamp '2024-05-14 09:12', "
      "'Printers on the second floor unreachable', 0, 1) RETURNING Id");
  const std::string task = session.Sql(
      "INSERT INTO qmTasks (OwnerId, Description, StartDate) SELECT min(Id), 'Replace the switch in rack B', "
      "timestamp '2024-05-15 08:00' FROM qmUsers RETURNING Id");
  // Two rows result, one per pair: ItemId is the network, RefId the new call or task id, RefType
  // its table name.
  for (const auto& [id, type] : {std::pair{call, "qmHelpcalls"}, {task, "qmTasks"}})
    session.Sql("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + std::to_string(network) +
                ", 'qmNetworks', " + id + ", '" + type + "')");
  desk.openers.Open("qmNetworks", network);
  auto* window = Shown<NetworkDetailsWindow>();
  session.Save(*window, "network-details");
  // The history tab is selected before the second screenshot.
  window->GoTo(NetworkDetailsWindow::kHistory);
  session.Save(*window, "network-details-history");
  window->close();
}

void MachineWizardScenes(ScreenshotSession& session, Desk& desk, std::int32_t network) {
  // A snapshot file whose audit sets only MachineName, written into the client's folder so the
  // snapshot page has a real path to show.
  contract::TMachineAudit audit;
  audit.MachineName = "BR-LT-0107";
  const std::string snapshot = session.Client().Folder() + "BR-LT-0107.vxs";
  audit::WriteSnapshot(snapshot, audit);
  // Opened for the branch network, the wizard's first page shows the method choice; it is then
  // switched to a snapshot import and cancelled, so no machine is stored.
  WhileModal([&] { desk.openers.CreateFor("qmMachines", {"qmNetworks", network, "Branch office"}); },
             [&](QWidget& wizard) {
               session.Save(wizard, "machine-wizard-method");
               wizard.show();
               Choose(wizard, "rbSnapshot");
               Press(wizard, "btnNext");
               Type(wizard, "edSnapshotFile", QString::fromStdString(snapshot));
               session.Save(wizard, "machine-wizard-snapshot");
               wizard.show();
               Press(wizard, "btnCancel");
             });
  // A plain machine wizard: network audit, the first listed network selected, and two machine
  // names separated by a comma; cancelled as well.
  WhileModal([&desk] { desk.openers.Create("qmMachines"); },
             [&](QWidget& wizard) {
               Choose(wizard, "rbAudit");
               Press(wizard, "btnNext");
               auto* networks = wizard.findChild<QListView*>("lvNetworks");
               networks->setCurrentIndex(networks->model()->index(0, networks->modelColumn()));
               Type(wizard, "edMachineName", "BR-WS-0012, BR-WS-0013");
               session.Save(wizard, "machine-wizard-network");
               wizard.show();
               Press(wizard, "btnCancel");
             });
}

// monitor is static, so the monitor row is inserted on the first (English) call only; the French
// call reopens the same row.
void MonitorScenes(ScreenshotSession& session, Desk& desk, std::int32_t network, const QString& suffix) {
  static std::string monitor;
  if (monitor.empty())
    monitor = session.Sql(
        "INSERT INTO qmMonitors (NetworkId, MachineName, SnapshotDir, AuditPeriod, ScanMon, MonStart, MonStop, ScanTue, "
        "TueStart, TueStop, ScanWed, ScanThu, ScanFri, FriStart, FriStop, ScanSat, SatStart, SatStop, ThreadMax) "
        "VALUES (" + std::to_string(network) + ", 'BR-SRV-01', '/srv/vex/snapshots', 1440, 2, 7, 19, 2, 7, 19, 1, "
        "1, 2, 7, 17, 3, 8, 18, 4) RETURNING Id");
  desk.openers.Open("qmMonitors", std::stoi(monitor));
  auto* window = Shown<MonitorDetailsWindow>();
  session.Save(*window, "monitor-details" + suffix);
  // The restrictions tab is selected before the second screenshot.
  window->GoTo(MonitorDetailsWindow::kRestrictions);
  session.Save(*window, "monitor-details-restrictions" + suffix);
  window->close();
}

}  // namespace

void NetworksScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  // The network windows are registered with the desk before any opener asks for them.
  RegisterNetworkWindows(desk);
  // The loopback address as the integer that RangeStart and RangeEnd hold; start and end are
  // equal, so the range is one address.
  const std::string loopback = std::to_string(*lib::StrToIP("127.0.0.1"));
  const std::int32_t server_room = std::stoi(
      session.Sql("INSERT INTO qmNetworks (Description, NetType, RangeStart, RangeEnd) VALUES ('Server room', 1, " +
                  loopback + ", " + loopback + ") RETURNING Id"));
  // The stored networks as the desk lists them now (the rows above were not made through a window).
  desk.lists.Speaker("spkNetworks").Speak();
  ScanScenes(session, desk, server_room, "");
  NetworkWizardScenes(session, desk, "");
  const std::int32_t branch =
      std::stoi(session.Sql("SELECT Id FROM qmNetworks WHERE Description = 'Branch office'"));
  NetworkDetailsScenes(session, desk, branch);
  MachineWizardScenes(session, desk, branch);
  MonitorScenes(session, desk, branch, "");
  // The French pass repeats only the scan, network wizard and monitor scenes.
  SetLanguage(session.Client().settings, kFrench);
  ScanScenes(session, desk, server_room, "-fr");
  NetworkWizardScenes(session, desk, "-fr");
  MonitorScenes(session, desk, branch, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
}

}  // namespace vex::client::testing
