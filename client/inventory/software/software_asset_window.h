// The window of one media or licence asset of a software product, editing the product window's
// row in place: the media and licence editors show as the asset and licence types ask, and
// "Save and New" adds a further asset of the product.
#pragma once

#include <functional>

#include "client/inventory/machines/installed_item_window.h"
#include "client/inventory/machines/row_binder.h"
#include "client/inventory/software/software_tables.h"

class QFormLayout;

namespace vex::client {

class SoftwareAssetWindow : public InstalledItemWindow {
  Q_OBJECT
 public:
  enum Page { kAsset, kFinancials };

  // `product` is the id of the product the window's assets belong to.
  SoftwareAssetWindow(Desk& desk, SoftwareTables& tables, std::function<std::int32_t()> product, QWidget* parent);

  std::int32_t AssetId() const { return row_.Key(); }
  // Shows the asset of that id.
  void Open(std::int32_t asset);
  // A new asset of the product with its defaults, being appended.
  void NewItem();

  bool HasChanges() const override { return row_.Model().State() != EditState::kBrowse; }
  void CancelChanges() override { row_.Model().Cancel(); }

 protected:
  void PostEdits() override;
  void BeforePost() override;
  void DeleteItem() override;
  void NewAgain() override { NewItem(); }
  void ShowRow() override;
  QString Caption() const override;
  QString Report() const override;
  QString HelpTopic() const override { return "AssetDetailswindow"; }
  bool DeleteOffered(int) const override { return true; }
  void changeEvent(QEvent* event) override;

 private:
  QWidget* AssetPage();
  QWidget* FinancialsPage();
  // Shows the media and licence editors that apply to the asset's types.
  void ShowParts();

  SoftwareTables& tables_;
  std::function<std::int32_t()> product_;
  ModelRow row_;
  RowBinder binder_;
  // The financial editors' captions are the machine windows' texts.
  Captions financial_captions_{"Machines"};
  QFormLayout* form_ = nullptr;
  QWidget* media_type_ = nullptr;
  QWidget* barcode_ = nullptr;
  QWidget* licence_type_ = nullptr;
  QWidget* licence_count_ = nullptr;
};

}  // namespace vex::client
