// The record window of one software product: the product, its media and licence assets and its
// maintenance contracts, read by one GetSoftwareEx and saved by one UpdateData carrying the
// three tables' changes. Pages Product, Media and Licensing, Maintenance Contracts; the asset and
// contract windows, made with the window, edit the rows of its tables in place.
#pragma once

#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/paged_body.h"
#include "client/inventory/machines/row_binder.h"
#include "client/inventory/software/software_tables.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/record_window.h"

namespace vex::client {

class SoftwareAssetWindow;
class SoftwareContractWindow;

class SoftwareWindow : public RecordWindow {
  Q_OBJECT
 public:
  enum Page { kProduct, kAssets, kContracts };

  explicit SoftwareWindow(Desk& desk);
  ~SoftwareWindow() override;

  // The product's window, read from the server; none when a window already shows the product
  // (it comes forward) or the server refused.
  static SoftwareWindow* Open(Desk& desk, std::int32_t id);
  static SoftwareWindow* CreateNew(Desk& desk);

  void GoTo(Page page);
  Page CurrentPage() const { return static_cast<Page>(pages_->Current()); }
  SoftwareTables& Tables() { return tables_; }
  // The grids, made with their pages.
  DetailGrid& AssetGrid();
  DetailGrid& ContractGrid();
  SoftwareAssetWindow& AssetWindow() const { return *asset_window_; }
  SoftwareContractWindow& ContractWindow() const { return *contract_window_; }
  QAction* Command(const char* name) const;

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override { return shape_; }
  void ShowItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "SoftwareDetails"; }
  void Retranslate() override;
  bool event(QEvent* event) override;

 private:
  // Reads the shape of the three tables (no rows) for a new product.
  void LoadShape();
  QWidget* ProductPage();
  DetailGrid* MakeAssetGrid();
  DetailGrid* MakeContractGrid();
  QWidget* DetailPage(DetailGrid* grid, std::initializer_list<QAction*> commands);
  QAction* MakeCommand(const char* name, const char* text, const char* hint);
  void PageChanged(int page);
  void ViewAsset();
  void ViewContract();
  void DeleteSelected(DetailGrid& grid, const char* question);
  void DeleteProduct();
  void ChildClosed();

  Desk& desk_;
  SoftwareTables tables_;
  RecordRow row_;
  RowBinder binder_;
  Captions captions_{"Software"};
  PagedBody* pages_;
  data::Fields shape_;
  DetailGrid* asset_grid_ = nullptr;
  DetailGrid* contract_grid_ = nullptr;
  SoftwareAssetWindow* asset_window_;
  SoftwareContractWindow* contract_window_;
  QAction* delete_;
  std::vector<QAction*> asset_commands_;
  std::vector<QAction*> contract_commands_;
};

}  // namespace vex::client
