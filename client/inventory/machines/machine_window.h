// The record window of one machine: the machine row and its seven detail tables (slots,
// installed software, devices and the four kinds of device details) read by one GetMachineEx and
// saved by one UpdateMachinesEx carrying every changed table. Pages General, Financials,
// Operating System, System Info, Components, Software and Activity; the component and software
// windows it opens edit its tables in place and are its children.
#pragma once

#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "client/inventory/machines/machine_info.h"
#include "client/inventory/machines/machine_tables.h"
#include "client/inventory/machines/paged_body.h"
#include "client/inventory/machines/row_binder.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/record_window.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vex::client {

class ActivityView;
class ComponentsPage;
class DeviceWindow;
class InstalledItemWindow;
class RowChoice;
class SoftwarePage;
class SoftwareInstallWindow;

class MachineWindow : public RecordWindow, public MachineInfo {
  Q_OBJECT
 public:
  enum Page { kGeneral, kFinancials, kOperatingSystem, kSystemInfo, kComponents, kSoftware, kActivity };

  explicit MachineWindow(Desk& desk);
  ~MachineWindow() override;

  // The machine's window, read from the server; none when a window already shows the machine
  // (it comes forward) or the server refused.
  static MachineWindow* Open(Desk& desk, std::int32_t id);
  // An empty manual machine.
  static MachineWindow* CreateNew(Desk& desk);
  // The machine's window on its Components page with the device's window shown; the window that
  // already shows the machine is used when there is one.
  static MachineWindow* ShowComponent(Desk& desk, std::int32_t machine, std::int32_t device,
                                      const std::string& device_type);
  static MachineWindow* ShowSoftwareInstall(Desk& desk, std::int32_t machine, std::int32_t installation);
  // The visible window showing the machine; none when there is none.
  static MachineWindow* Showing(std::int32_t machine);

  void GoTo(Page page);
  Page CurrentPage() const { return static_cast<Page>(pages_->Current()); }
  MachineTables& Tables() { return tables_; }
  ComponentsPage& Components();
  SoftwarePage& Software();
  ActivityView& Activity();
  // The component window of the kind, made on first use.
  DeviceWindow& DeviceWindowOf(ComponentKind kind);
  SoftwareInstallWindow& InstallWindow();
  bool ComponentsChanged() const { return components_changed_; }
  // The machine's changes and those its open component and installation windows keep unposted.
  bool HasChanges() const override;

  // MachineInfo
  std::int32_t MachineId() const override { return ItemId(); }
  QString MachineName() const override;
  data::Value CustomerId() const override;
  std::string CustomerType() const override;

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "MachineDetails"; }
  void Retranslate() override;

 private:
  // Reads the shape of the eight tables (no rows) for a new machine.
  void LoadShape();
  QWidget* GeneralPage();
  QWidget* FinancialsPage();
  QWidget* OperatingSystemPage();
  QWidget* SystemInfoPage();
  QWidget* ActivityPage();
  void PageChanged(int page);
  void ShowManualItems();
  void ShowCustomer();
  void RefreshCustomerDetails();
  void CustomerChosen();
  void ViewCustomer();
  void DeleteMachine();
  void OpenDevice(ComponentKind kind, std::int32_t device);
  void NewDevice(ComponentKind kind);
  void OpenInstallation(std::int32_t installation);
  void ChildClosed();
  // The component and installation windows showing.
  std::vector<InstalledItemWindow*> OpenItemWindows() const;
  bool HasHelpDesk() const;

  Desk& desk_;
  MachineTables tables_;
  RecordRow row_;
  RowBinder binder_;
  Captions captions_{"Machines"};
  PagedBody* pages_;
  data::Fields shape_;
  bool components_changed_ = false;
  QAction* delete_;
  // General page
  QFormLayout* general_form_ = nullptr;
  QLabel* status_ = nullptr;
  QWidget* alert_level_ = nullptr;
  QWidget* audit_method_ = nullptr;
  // Activity page
  QComboBox* customer_ = nullptr;
  RowChoice* customer_choice_ = nullptr;
  std::array<QLineEdit*, 4> customer_details_{};
  QFormLayout* customer_form_ = nullptr;
  QPushButton* view_customer_ = nullptr;
  QPushButton* add_customer_ = nullptr;
  ActivityView* activity_ = nullptr;
  bool customer_shown_ = false;
  std::array<QPointer<DeviceWindow>, 5> device_windows_{};
  QPointer<SoftwareInstallWindow> install_window_;
};

}  // namespace vex::client
