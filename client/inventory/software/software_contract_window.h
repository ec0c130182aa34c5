// The window of one maintenance contract of a software product, editing the product window's
// row in place; "Save and New" adds a further contract of the product.
#pragma once

#include <functional>

#include "client/inventory/machines/installed_item_window.h"
#include "client/inventory/machines/row_binder.h"
#include "client/inventory/software/software_tables.h"

namespace vex::client {

class SoftwareContractWindow : public InstalledItemWindow {
  Q_OBJECT
 public:
  // `product` is the id of the product the window's contracts belong to.
  SoftwareContractWindow(Desk& desk, SoftwareTables& tables, std::function<std::int32_t()> product, QWidget* parent);

  std::int32_t ContractId() const { return row_.Key(); }
  void Open(std::int32_t contract);
  // A new contract of the product starting now, being appended.
  void NewItem();

  bool HasChanges() const override { return row_.Model().State() != EditState::kBrowse; }
  void CancelChanges() override { row_.Model().Cancel(); }

 protected:
  void PostEdits() override;
  void BeforePost() override;
  void DeleteItem() override;
  void NewAgain() override { NewItem(); }
  void ShowRow() override { binder_.Show(); }
  QString Caption() const override;
  QString Report() const override;
  QString HelpTopic() const override { return "SoftwareMaintenanceContracts"; }
  bool DeleteOffered(int) const override { return true; }

 private:
  QWidget* ContractPage();

  SoftwareTables& tables_;
  std::function<std::int32_t()> product_;
  ModelRow row_;
  RowBinder binder_;
};

}  // namespace vex::client
