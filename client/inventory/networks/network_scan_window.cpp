/*
 * Runs the Scan Wizard on a two-page stack: a setup page whose checkboxes become option bits, and
 * a progress page with four counters, a log and Stop, Save Log and OK buttons. ScanNetwork shows
 * the setup page and waits for Next, while AuditMachines and PostSnapshot start at once; each of
 * the three refuses while scan_ is set. The scan reaches the window through the pump's queue,
 * asking for machine lists and reporting progress and events, and last calls ThreadFinished, which
 * clears scan_ and shows the end buttons. StopScan terminates the scan and handles events until
 * that end arrives.
 */
#include "client/inventory/networks/network_scan_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

#include "client/inventory/audit/local_now.h"
#include "client/inventory/networks/comma_text.h"
#include "client/inventory/networks/scan_log.h"
#include "client/shell/lists/grid_filter.h"
#include "client/shell/session/scan_settings.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/file_dialogs.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/window_placement.h"
#include "vex/sysinfo/ping.h"

namespace vex::client {
namespace {

using contract::TResultCode;

// The longest time one processEvents call in StopScan may take before the loop checks again
// whether the scan has ended.
constexpr auto kStopStep = std::chrono::milliseconds(100);
// Bits combined in StartNetworkScan; e.g. Find new and Scan existing checked with Audit unaudited
// cleared give 1 | 4 = 5.
enum Option : std::uint8_t { kFindNew = 1, kAuditUnaudited = 2, kRescanExisting = 4 };
// Indexes into pages_, in the order the constructor adds the pages.
enum Page { kSetupPage = 0, kProgressPage = 1 };

}  // namespace

// Both pages are built before Retranslate, which sets text on every widget they create, so the two
// steps cannot be swapped.
NetworkScanWindow::NetworkScanWindow(Desk& desk) : desk_(desk), pages_(new QStackedWidget) {
  setObjectName("frmNetworkScan");
  auto* layout = new QVBoxLayout(this);
  pages_->addWidget(BuildSetupPage());
  pages_->addWidget(BuildProgressPage());
  layout->addWidget(pages_);
  resize(520, 460);
  CentreOnScreen(*this);
  Retranslate();
}

// Waits for a running scan to end before the members its calls use are destroyed.
NetworkScanWindow::~NetworkScanWindow() { StopScan(); }

QWidget* NetworkScanWindow::BuildSetupPage() {
  auto* page = new QWidget;
  page->setObjectName("tsSetup");
  auto* group = new QGroupBox;
  question_ = new QLabel;
  find_new_ = new QCheckBox;
  find_new_->setObjectName("cbFindNew");
  // Finding new machines and auditing unaudited ones start checked; rescanning existing machines
  // starts cleared.
  find_new_->setChecked(true);
  audit_unaudited_ = new QCheckBox;
  audit_unaudited_->setObjectName("cbAuditUnaudited");
  audit_unaudited_->setChecked(true);
  rescan_existing_ = new QCheckBox;
  rescan_existing_->setObjectName("cbScanExisting");
  auto* choices = new QVBoxLayout(group);
  choices->addWidget(question_);
  choices->addWidget(find_new_);
  choices->addWidget(audit_unaudited_);
  choices->addWidget(rescan_existing_);
  known_hosts_label_ = new QLabel;
  known_hosts_ = new QLineEdit;
  known_hosts_->setObjectName("edKnownHosts");
  known_hosts_label_->setBuddy(known_hosts_);
  next_ = new QPushButton;
  next_->setObjectName("btnNext");
  cancel_ = new QPushButton;
  cancel_->setObjectName("btnCancel");
  help_ = new QPushButton;
  help_->setObjectName("btnHelp");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addWidget(known_hosts_label_);
  layout->addWidget(known_hosts_);
  layout->addStretch();
  layout->addLayout(buttons);
  // Next reads the checkboxes at click time; Cancel only closes the window.
  connect(next_, &QPushButton::clicked, this, &NetworkScanWindow::StartNetworkScan);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(desk_.access, "Scanninganetwork"); });
  return page;
}

QWidget* NetworkScanWindow::BuildProgressPage() {
  auto* page = new QWidget;
  page->setObjectName("tsProgress");
  activity_caption_ = new QLabel;
  activity_ = new QLabel;
  activity_->setObjectName("lblActivity");
  progress_caption_ = new QLabel;
  progress_ = new QProgressBar;
  progress_->setObjectName("pbProgress");
  busy_ = new QProgressBar;
  busy_->setObjectName("aniScan");
  // A range of 0 to 0 makes the bar an endless busy indicator rather than a measured one.
  busy_->setRange(0, 0);
  busy_->setTextVisible(false);
  busy_->setMaximumHeight(8);
  auto* grid = new QGridLayout;
  grid->addWidget(activity_caption_, 0, 0);
  grid->addWidget(activity_, 0, 1, 1, 3);
  grid->addWidget(progress_caption_, 1, 0);
  grid->addWidget(progress_, 1, 1, 1, 3);
  static const char* const kCounterNames[] = {"lblTotal", "lblScanned", "lblNew", "lblAudited"};
  for (int i = 0; i < 4; ++i) {
    counter_captions_[i] = new QLabel;
    counters_[i] = new QLabel("0");
    counters_[i]->setObjectName(kCounterNames[i]);
    // Two counters per row from row 2: i=0 and i=1 fill row 2 at columns 0–1 and 2–3, i=2 and i=3
    // fill row 3 the same way.
    grid->addWidget(counter_captions_[i], 2 + i / 2, (i % 2) * 2);
    grid->addWidget(counters_[i], 2 + i / 2, (i % 2) * 2 + 1);
  }
  log_caption_ = new QLabel;
  log_ = new QPlainTextEdit;
  log_->setObjectName("memLog");
  log_->setReadOnly(true);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_->setLineWrapMode(QPlainTextEdit::NoWrap);
  stop_ = new QPushButton;
  stop_->setObjectName("btnStop");
  save_log_ = new QPushButton;
  save_log_->setObjectName("btnSaveLog");
  ok_ = new QPushButton;
  ok_->setObjectName("btnOK");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(busy_, 1);
  buttons->addStretch();
  buttons->addWidget(stop_);
  buttons->addWidget(save_log_);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addWidget(log_caption_);
  layout->addWidget(log_, 1);
  layout->addLayout(buttons);
  connect(stop_, &QPushButton::clicked, this, &NetworkScanWindow::StopScan);
  connect(save_log_, &QPushButton::clicked, this, &NetworkScanWindow::SaveLog);
  // OK closes the window and then speaks the desk's spkMachines speaker.
  connect(ok_, &QPushButton::clicked, this, [this] {
    close();
    desk_.lists.Speaker("spkMachines").Speak();
  });
  return page;
}

void NetworkScanWindow::Retranslate() {
  setWindowTitle(tr("Scan Wizard"));
  question_->setText(tr("Which machines do you want to include in the scan?"));
  find_new_->setText(tr("Find new machines"));
  find_new_->setToolTip(tr("Include new machines in the network scan"));
  audit_unaudited_->setText(tr("Audit machines that haven't been audited"));
  audit_unaudited_->setToolTip(tr("Audit machines that do not exist in your inventory already"));
  rescan_existing_->setText(tr("Scan existing machines for changes"));
  rescan_existing_->setToolTip(tr("Audit existing machines and compare these to your inventory records"));
  known_hosts_label_->setText(tr("&Known hosts file (host keys trusted for audits over SSH):"));
  next_->setText(tr("&Next"));
  cancel_->setText(tr("Cancel"));
  help_->setText(tr("&Help"));
  activity_caption_->setText(tr("Current Activity"));
  progress_caption_->setText(tr("Progress"));
  const QString counters[] = {tr("Total Machines"), tr("Scanned"), tr("New"), tr("Audited")};
  for (int i = 0; i < 4; ++i) counter_captions_[i]->setText(counters[i]);
  log_caption_->setText(tr("Scan Log"));
  stop_->setText(tr("&Stop Scan"));
  save_log_->setText(tr("Save &Log"));
  ok_->setText(tr("OK"));
}

void NetworkScanWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

// A window has no default button: Enter on the setup page is Next, as in a dialog.
void NetworkScanWindow::keyPressEvent(QKeyEvent* event) {
  // Enter on the progress page, like any other key, goes to the default handling.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && pages_->currentIndex() == kSetupPage) {
    next_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void NetworkScanWindow::closeEvent(QCloseEvent* event) {
  // The busy bar is hidden on close; PrepareProgress shows it again for the next scan.
  busy_->setVisible(false);
  QWidget::closeEvent(event);
}

bool NetworkScanWindow::MayStart() {
  if (!IsScanning()) return true;
  desk_.prompts.ShowMessage(tr("Scan already in progress"));
  return false;
}

// Each start clears the previous run's log before showing and raising the window.
void NetworkScanWindow::ShowFresh() {
  log_->clear();
  show();
  raise();
  activateWindow();
}

void NetworkScanWindow::ScanNetwork(const lib::Network& network) {
  if (!MayStart()) return;
  network_ = network;
  // The editor is refilled from the settings each time, so it shows the file last written by
  // StartNetworkScan.
  known_hosts_->setText(QString::fromStdString(ScanSshSettings(desk_.access.Settings()).knownHosts.string()));
  pages_->setCurrentIndex(kSetupPage);
  ShowFresh();
}

void NetworkScanWindow::AuditMachines(const lib::Network& network, const std::string& machine_names) {
  if (!MayStart()) return;
  network_ = network;
  // No setup page here: the machines are audited at once, with the log cleared and the progress
  // page shown.
  ShowFresh();
  PrepareProgress(tr("Scanning Machines"));
  scan_ = ScanThread::StartForMachines(*this, network_, machine_names, Source(), &pump_.Queue());
}

void NetworkScanWindow::PostSnapshot(const contract::TMachineAudit& audit) {
  if (!MayStart()) return;
  ShowFresh();
  // Kept until ThreadFinished, which looks up the machine's alerts only for a snapshot post that
  // was not cancelled.
  snapshot_machine_ = audit.MachineName;
  PrepareProgress(tr("Scanning Snapshot"));
  scan_ = ScanThread::StartForSnapshot(*this, audit, Source(), &pump_.Queue());
}

void NetworkScanWindow::StartNetworkScan() {
  // The known-hosts file chosen here serves this scan and the next ones.
  desk_.access.Settings().WriteString("Known Hosts File", known_hosts_->text().trimmed());
  // Each checked box adds its bit; all three cleared give 0.
  std::uint8_t options = 0;
  if (find_new_->isChecked()) options |= kFindNew;
  if (audit_unaudited_->isChecked()) options |= kAuditUnaudited;
  if (rescan_existing_->isChecked()) options |= kRescanExisting;
  PrepareProgress(tr("Scanning Network"));
  // Source runs after the settings write above, so the transport it builds reads the known-hosts
  // file just entered.
  scan_ = ScanThread::StartForNetwork(*this, network_, options, Source(), &pump_.Queue());
}

ScanSource NetworkScanWindow::Source() {
  // A new transport for every scan, built from the current settings; it replaces the one the
  // previous scan used.
  transport_ = std::make_unique<sysinfo::MachineTransport>(ScanSshSettings(desk_.access.Settings()));
  return {{*transport_, sysinfo::PingHost}};
}

void NetworkScanWindow::PrepareProgress(const QString& activity) {
  // Reset for the new run, so ThreadFinished reports it as complete unless it is stopped again.
  cancelled_ = false;
  activity_->setText(activity);
  stop_->setVisible(true);
  save_log_->setVisible(false);
  ok_->setVisible(false);
  busy_->setVisible(true);
  pages_->setCurrentIndex(kProgressPage);
}

// Swaps Stop for OK and Save Log, hides the busy bar and speaks the spkAlerts speaker.
void NetworkScanWindow::ShowFinished() {
  stop_->setVisible(false);
  ok_->setVisible(true);
  save_log_->setVisible(true);
  busy_->setVisible(false);
  desk_.lists.Speaker("spkAlerts").Speak();
}

void NetworkScanWindow::StopScan() {
  // With no scan running there is nothing to stop, so the destructor's call does nothing after a
  // finished scan.
  if (!IsScanning()) return;
  // Set before Terminate so ThreadFinished shows Scan Cancelled and logs no alerts.
  cancelled_ = true;
  activity_->setText(tr("Aborting Scan"));
  scan_->Terminate();
  // The scan's last calls to this window, its end among them, run during the wait.
  while (IsScanning()) {
    // Handles events for at most kStopStep (100 ms) per pass; the loop ends only once
    // ThreadFinished has cleared scan_.
    QApplication::processEvents(QEventLoop::AllEvents, kStopStep.count());
    // A short sleep when the scan is still running, so the wait does not spin.
    if (IsScanning()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void NetworkScanWindow::SaveLog() {
  const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), tr("Log files (*.log)"), nullptr,
                                                    FileDialogOptions(desk_.access.Settings()));
  if (path.isEmpty()) return;
  // Adds the extension unless the path already ends with it, case-sensitively: scan becomes
  // scan.log, scan.log stays, scan.LOG becomes scan.LOG.log.
  const QString chosen = path.endsWith(".log") ? path : path + ".log";
  if (SaveLogTo(chosen))
    desk_.prompts.ShowMessage(tr("Log file saved successfully"));
  else
    desk_.prompts.ShowError(tr("The log could not be written to %1.").arg(chosen));
}

bool NetworkScanWindow::SaveLogTo(const QString& path) const {
  QFile file(path);
  // Truncate replaces an older log; Text mode writes line ends as the platform does.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  QTextStream out(&file);
  out << log_->toPlainText() << '\n';
  out.flush();
  // The file's error state after the flush decides the result, so a failed write returns false.
  return file.error() == QFile::NoError;
}

std::string NetworkScanWindow::GetServerURL() { return desk_.access.Server(); }

const contract::TCustomUser* NetworkScanWindow::GetUser() { return &desk_.access.CurrentUser(); }

void NetworkScanWindow::ThreadFinished(VexServerThread&) {
  // Clearing scan_ first makes IsScanning false, which ends StopScan's wait and lets a new scan
  // start.
  scan_ = nullptr;
  activity_->setText(cancelled_ ? tr("Scan Cancelled") : tr("Scan Complete"));
  // Alerts are looked up only after an uncancelled snapshot post; the machine name is cleared at
  // every end.
  if (snapshot_machine_ && !cancelled_) LogAlertsOf(*snapshot_machine_);
  snapshot_machine_.reset();
  ShowFinished();
}

void NetworkScanWindow::LogAlertsOf(const std::string& machine) {
  RunShowingErrors(desk_.prompts, [&] {
    // Criteria with a single condition: MachineName equal to the machine.
    const auto criteria = CriteriaFromFilter(
        FilterNode::Group(FilterJoin::kAnd, {FilterNode::Condition("MachineName", data::FieldType::kString,
                                                                   FilterOperator::kEqual, {lib::Variant(machine)})}));
    std::int32_t alerts = 0;
    TResultCode code{};
    desk_.access.Service().GetAlertsSummary(desk_.access.Token(), 1, 1, "", criteria.get(), alerts, code);
    // A failed result code ends the action with false before any log line is added.
    if (!desk_.check(code)) return false;
    log_->appendPlainText(
        ScanLogLine(tr("Machine %1 has %2 open alerts").arg(QString::fromStdString(machine)).arg(alerts), LocalNow()));
    return true;
  });
}

void NetworkScanWindow::LogEvent(const contract::TMonitorEvent& event) {
  const QString line = ScanLogLine(event);
  if (!line.isEmpty()) log_->appendPlainText(line);
}

// Each of the three getters asks for one kind only: networked, snapshot or manual machines.
void NetworkScanWindow::GetNetworkedMachines(int network_id, std::vector<std::string>& machines) {
  FetchList(network_id, true, false, false, machines);
}

void NetworkScanWindow::GetManualMachines(int network_id, std::vector<std::string>& machines) {
  FetchList(network_id, false, false, true, machines);
}

void NetworkScanWindow::GetSnapshotMachines(int network_id, std::vector<std::string>& machines) {
  FetchList(network_id, false, true, false, machines);
}

void NetworkScanWindow::FetchList(int network_id, bool networked, bool snapshots, bool manual,
                                  std::vector<std::string>& machines) {
  // Cleared first, so a refused request leaves the list empty.
  machines.clear();
  TResultCode code = TResultCode::VEX_RESULT_OK;
  const std::string names = desk_.access.Service().GetNetworkMachinesToAudit(desk_.access.Token(), network_id,
                                                                            networked, snapshots, manual, code);
  if (code == TResultCode::VEX_RESULT_OK) {
    // The server returns the names as one comma-separated text, split here into the list.
    machines = SplitCommaText(names);
    return;
  }
  // A refused session must not pass for empty lists: the scan would audit machines it was told
  // to leave alone.
  if (IsScanning() && !cancelled_) EndForRefusedSession();
}

// Logs a server-access-denied event stamped with the local time, then marks the run cancelled and
// terminates it, so ThreadFinished later reports Scan Cancelled.
void NetworkScanWindow::EndForRefusedSession() {
  contract::TMonitorEvent event;
  event.EventId = contract::TMonitorEventId::mevServerAccessDenied;
  event.EventDate = LocalNow();
  LogEvent(event);
  cancelled_ = true;
  scan_->Terminate();
}

void NetworkScanWindow::UpdateProgress(int total, int new_machines, int scanned, int audited) {
  // Reorders the arguments to the labels' order (total, scanned, new, audited), which differs from
  // the parameters' order.
  const int values[] = {total, scanned, new_machines, audited};
  for (int i = 0; i < 4; ++i) counters_[i]->setNum(values[i]);
  // A zero total gives a full bar, 1 of 1; otherwise, e.g., total 10 and scanned 4 fill four
  // tenths.
  progress_->setMaximum(total > 0 ? total : 1);
  progress_->setValue(total > 0 ? scanned : 1);
}

}  // namespace vex::client
