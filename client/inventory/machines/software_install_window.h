// The window of one software installation of a machine, editing the machine window's row (its
// edits kept apart until posted): an audited installation shows its status and hides the product
// it was matched to, a manual one the reverse.
#pragma once

#include "client/inventory/machines/activity_view.h"
#include "client/inventory/machines/installed_item_window.h"
#include "client/inventory/machines/machine_info.h"
#include "client/inventory/machines/machine_tables.h"
#include "client/inventory/machines/row_binder.h"

class QFormLayout;
class QGroupBox;
class QLabel;

namespace vex::client {

class SoftwareInstallWindow : public InstalledItemWindow {
  Q_OBJECT
 public:
  SoftwareInstallWindow(Desk& desk, MachineInfo& machine, MachineTables& tables, QWidget* parent);

  std::int32_t InstallationId() const { return row_.Key(); }
  void Open(std::int32_t installation);

  bool HasChanges() const override { return row_.HasEdits(); }
  void CancelChanges() override { row_.CancelEdits(); }

  enum Page { kDetails, kHistory };

 protected:
  void PostEdits() override;
  void DeleteItem() override;
  void ShowRow() override;
  QString Caption() const override;
  QString Report() const override;
  QString HelpTopic() const override { return "Softwareinstalldetails"; }
  bool DeleteOffered(int page) const override { return page == kDetails; }

 private:
  QWidget* DetailsPage();
  bool Audited() const;

  MachineInfo& machine_;
  MachineTables& tables_;
  EditedRow row_;
  RowBinder binder_;
  QGroupBox* status_group_ = nullptr;
  QLabel* status_ = nullptr;
  QFormLayout* form_ = nullptr;
  QWidget* product_ = nullptr;
  ActivityView* history_ = nullptr;
};

}  // namespace vex::client
