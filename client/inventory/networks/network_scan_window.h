// The Scan Wizard: the one window through which the client scans a network, audits chosen
// machines or posts a snapshot audit. It owns the running scan, answers the scan's calls on the
// main thread, shows the counters and a time-stamped log, stops the scan and saves the log. One
// window serves the whole desk; a second scan while one runs is refused.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/inventory/scan/scan_thread.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/main_thread_pump.h"
#include "vex/sysinfo/machine_transport.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace vex::client {

class NetworkScanWindow final : public QWidget, public lib::IVexScanImplementor {
  Q_OBJECT
 public:
  explicit NetworkScanWindow(Desk& desk);
  ~NetworkScanWindow() override;

  // The setup page for the network; the scan starts with "Next".
  void ScanNetwork(const lib::Network& network);
  // Audits the comma-separated machine names of the network at once.
  void AuditMachines(const lib::Network& network, const std::string& machine_names);
  // Posts a copy of the audit at once.
  void PostSnapshot(const contract::TMachineAudit& audit);

  bool IsScanning() const { return scan_ != nullptr; }
  // Stops a running scan and waits for its end while the window keeps answering.
  void StopScan();
  // The log's lines into the file; false when it cannot be written.
  bool SaveLogTo(const QString& path) const;

  // The scan's calls, on the main thread.
  std::string GetServerURL() override;
  void ThreadFinished(VexServerThread& thread) override;
  const contract::TCustomUser* GetUser() override;
  void LogEvent(const contract::TMonitorEvent& event) override;
  void GetNetworkedMachines(int network_id, std::vector<std::string>& machines) override;
  void GetManualMachines(int network_id, std::vector<std::string>& machines) override;
  void GetSnapshotMachines(int network_id, std::vector<std::string>& machines) override;
  void UpdateProgress(int total, int new_machines, int scanned, int audited) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildSetupPage();
  QWidget* BuildProgressPage();
  void Retranslate();
  // False, after saying so, while a scan runs.
  bool MayStart();
  void StartNetworkScan();
  void PrepareProgress(const QString& activity);
  // The scan's source: this machine through its files, the others over SSH as the settings say.
  ScanSource Source();
  void ShowFinished();
  void ShowFresh();
  void SaveLog();
  void FetchList(int network_id, bool networked, bool snapshots, bool manual, std::vector<std::string>& machines);
  void EndForRefusedSession();
  // After a snapshot's post: a log line with the machine's open alerts.
  void LogAlertsOf(const std::string& machine);

  Desk& desk_;
  MainThreadPump pump_;
  lib::Network network_;
  ScanThread* scan_ = nullptr;
  bool cancelled_ = false;
  std::optional<std::string> snapshot_machine_;  // while a snapshot is posted
  std::unique_ptr<sysinfo::MachineTransport> transport_;

  QStackedWidget* pages_;
  QLabel* question_;
  QCheckBox* find_new_;
  QCheckBox* audit_unaudited_;
  QCheckBox* rescan_existing_;
  QLabel* known_hosts_label_;
  QLineEdit* known_hosts_;
  QPushButton* next_;
  QPushButton* cancel_;
  QPushButton* help_;
  QLabel* activity_caption_;
  QLabel* activity_;
  QLabel* progress_caption_;
  QProgressBar* progress_;
  QProgressBar* busy_;
  QLabel* counter_captions_[4];
  QLabel* counters_[4];
  QLabel* log_caption_;
  QPlainTextEdit* log_;
  QPushButton* stop_;
  QPushButton* save_log_;
  QPushButton* ok_;
};

}  // namespace vex::client
