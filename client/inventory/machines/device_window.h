// The window of one component of a machine: a generic Plug and Play device, or a disk, processor,
// network adapter or video controller whose row of its kind the Advanced page edits. It edits
// the machine window's rows, keeping its edits apart until Save and Close posts them into the
// tables; the machine window keeps one window per kind and binds it anew before each showing.
#pragma once

#include <memory>

#include "client/inventory/machines/activity_view.h"
#include "client/inventory/machines/device_form.h"
#include "client/inventory/machines/installed_item_window.h"
#include "client/inventory/machines/machine_info.h"
#include "client/inventory/machines/machine_tables.h"
#include "client/inventory/machines/row_binder.h"

class QFormLayout;
class QGroupBox;
class QLabel;

namespace vex::client {

class DeviceWindow : public InstalledItemWindow {
  Q_OBJECT
 public:
  DeviceWindow(ComponentKind kind, Desk& desk, MachineInfo& machine, MachineTables& tables, QWidget* parent);

  ComponentKind Kind() const { return kind_; }
  std::int32_t DeviceId() const { return device_.Key(); }
  // Shows the device (and its kind's row).
  void Open(std::int32_t device);
  // A new device of the window's kind on the machine, with its kind's row.
  void NewItem();

  bool HasChanges() const override;
  void CancelChanges() override;

  enum Page { kGeneral, kFinancials, kAdvanced, kActivity };

 protected:
  void PostEdits() override;
  void BeforePost() override;
  void DeleteItem() override;
  void NewAgain() override { NewItem(); }
  void ShowRow() override;
  QString Caption() const override;
  QString Report() const override;
  QString HelpTopic() const override;
  bool DeleteOffered(int page) const override { return page != kActivity; }

 private:
  QWidget* GeneralPage();
  QWidget* FinancialsPage();
  bool Typed() const { return kind_ != ComponentKind::kGeneric; }

  MachineInfo& machine_;
  ComponentKind kind_;
  MachineTables& tables_;
  EditedRow device_;
  std::unique_ptr<EditedRow> detail_;
  RowBinder device_binder_;
  std::unique_ptr<RowBinder> detail_binder_;
  QGroupBox* status_group_ = nullptr;
  QLabel* status_ = nullptr;
  std::unique_ptr<DeviceForm> form_;
  ActivityView* activity_ = nullptr;
};

// The status label's text of an "AlertStatus": "OK", "Alert", or nothing.
QString AlertStatusText(const data::Value& status);

}  // namespace vex::client
