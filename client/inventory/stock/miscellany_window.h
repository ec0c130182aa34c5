// The record window of a miscellany item: goods kept in stock at a site and counted in units,
// with its loans. The item and its loans are read by one GetMiscellanyEx (which also counts the
// loaned units) and saved by one UpdateMiscellanyEx; the stock changes (restock, write off, loan,
// return, write off loans) change only the window's tables until it saves. Pages Miscellany and
// Loans.
#pragma once

#include "client/inventory/machines/paged_body.h"
#include "client/inventory/machines/row_binder.h"
#include "client/inventory/stock/miscellany_stock.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/record_window.h"

class QLabel;

namespace vex::client {

class DetailGrid;
class ModelDetail;

class MiscellanyWindow : public RecordWindow {
  Q_OBJECT
 public:
  enum Page { kMiscellany, kLoans };

  // `loaded_in_use` is where the item's read puts the number out on loan.
  explicit MiscellanyWindow(Desk& desk,
                            std::shared_ptr<std::int32_t> loaded_in_use = std::make_shared<std::int32_t>(0));
  ~MiscellanyWindow() override;

  // The item's window, read from the server; none when a window already shows it (it comes
  // forward) or the server refused.
  static MiscellanyWindow* Open(Desk& desk, std::int32_t id);
  static MiscellanyWindow* CreateNew(Desk& desk);

  void GoTo(Page page) { pages_->GoTo(page); }
  MiscellanyStock& Stock() { return stock_; }
  DetailGrid& Loans();
  QAction* Command(const char* name) const;

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override { return shape_; }
  void ShowItem() override;
  void OpenNewItem() override { CreateNew(desk_); }
  QString ItemReport() const override;
  QString HelpTopic() const override { return "MiscellanyDetails"; }
  void Retranslate() override;

 private:
  void LoadShape();
  QWidget* MiscellanyPage();
  QWidget* LoansPage();
  void PageChanged(int page);
  void ShowCounts();
  // Runs a stock change; what it raises is shown and the counts shown again.
  void Change(const std::function<void()>& change);
  void Restock();
  void WriteOffStock();
  void Lend();
  // The loans selected, else the only one (selected then); with none, says why: there is no loan,
  // or the user is to choose one as `choose` asks.
  std::vector<int> ChosenLoans(const char* choose);
  void Return();
  void WriteOffLoans();
  void DeleteMiscellany();

  Desk& desk_;
  ListTableModel loans_{"MiscellanyLoans"};
  std::unique_ptr<ModelDetail> loans_detail_;
  MiscellanyStock stock_;
  std::shared_ptr<std::int32_t> loaded_in_use_;
  RecordRow row_;
  RowBinder binder_;
  Captions captions_{"Stock"};
  PagedBody* pages_;
  data::Fields shape_;
  QLabel* total_ = nullptr;
  QLabel* in_use_ = nullptr;
  QLabel* available_ = nullptr;
  DetailGrid* loans_grid_ = nullptr;
};

}  // namespace vex::client
