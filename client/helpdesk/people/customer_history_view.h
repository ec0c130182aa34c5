// The help-call history of a customer on the Activity page of the contact and organisation
// windows: a read-only grid of the calls with their texts (the call number as a link, status,
// priority and response method by the shared value lists), a page at a time under a paging bar.
// Call No, Opened, Subject and Status show at first; the header's pop-up shows the others.
#pragma once

#include <QWidget>
#include <memory>

#include "client/shell/lists/server_list.h"

class QStatusBar;
class QTableView;

namespace vex::client {

class PagingBar;
class CustomerHistoryModel;

class CustomerHistoryView : public QWidget {
  Q_OBJECT
 public:
  // The list outlives the view.
  CustomerHistoryView(ServerList& history, QStatusBar* status_bar, QWidget* parent = nullptr);
  ~CustomerHistoryView() override;

  QTableView* Grid() const { return grid_; }
  PagingBar* Paging() const { return paging_; }
  // Loads the first page unless the history was loaded; false when the load failed.
  bool EnsureLoaded();
  void Retranslate();

 signals:
  // A left click on a row's call number.
  void OpenHelpcall(std::int32_t id);

 private:
  void ShowColumnMenu(const QPoint& at);

  ServerList& history_;
  std::unique_ptr<CustomerHistoryModel> model_;
  QTableView* grid_;
  PagingBar* paging_;
};

}  // namespace vex::client
