// The wizard that adds a machine: audited over the network by the Scan Wizard, imported from a
// snapshot file after the user saw which machine goes to which network, or entered by hand in
// an empty machine window. One wizard serves the desk; each run starts on its first page (or
// the snapshot page) and keeps the texts and the choice of the run before.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "client/inventory/networks/network_scan_window.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vex::client {

class MachineWizard final : public QDialog {
  Q_OBJECT
 public:
  enum Page { kAddMethod = 0, kSnapshot = 1, kNetwork = 2 };
  // The desk's Scan Wizard, made when first asked for.
  using ScanWindowSource = std::function<NetworkScanWindow&()>;

  MachineWizard(Desk& desk, ScanWindowSource scan_window, QWidget* parent = nullptr);

  // The first page, for a machine of that network (none: of no network chosen yet).
  int Execute(std::optional<std::int32_t> network);
  // The snapshot page, for no network.
  int ExecuteSnapshot();
  // The state either entry shows, without showing the wizard.
  void Prepare(Page page, std::optional<std::int32_t> network);
  Page CurrentPage() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  enum class After { kNothing, kManualMachine };

  QWidget* BuildMethodPage();
  QWidget* BuildSnapshotPage();
  QWidget* BuildNetworkPage();
  int Run();
  void GoTo(Page page);
  void Next();
  void Ok();
  // Loads the networks unless loaded; false when that failed (told).
  bool EnsureNetworks();
  void NoNetwork();
  void ImportSnapshot();
  void AuditMachine();
  void BrowseSnapshot();

  Desk& desk_;
  ScanWindowSource scan_window_;
  Captions captions_{"Networks"};
  std::optional<std::int32_t> network_;
  After after_ = After::kNothing;

  QStackedWidget* pages_;
  QLabel* heading_;
  QRadioButton* audit_;
  QRadioButton* snapshot_;
  QRadioButton* manual_;
  QLineEdit* file_;
  QListView* networks_;
  QLineEdit* machine_name_;
  QPushButton* next_;
  QPushButton* ok_;
};

}  // namespace vex::client
