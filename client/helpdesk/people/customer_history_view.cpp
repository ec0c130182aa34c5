/*
 * Wraps a table view and a paging bar around a server list. The model reads the list's rows, and
 * the paging bar drives the list's subscriber and writes its status. Clicks on the call number
 * become OpenHelpcall signals. The header's context menu toggles columns, and Retranslate
 * refreshes the headers and the bar's texts.
 */
#include "client/helpdesk/people/customer_history_view.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include "client/helpdesk/people/customer_history_model.h"
#include "client/shell/listviews/paging_bar.h"

namespace vex::client {

CustomerHistoryView::CustomerHistoryView(ServerList& history, QStatusBar* status_bar, QWidget* parent)
    : QWidget(parent),
      history_(history),
      model_(std::make_unique<CustomerHistoryModel>(history.Model())),
      grid_(new QTableView),
      paging_(new PagingBar) {
  grid_->setObjectName("grdActivity");
  grid_->setModel(model_.get());
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  // Columns after Status start hidden, and the header menu can show them.
  for (int column = 0; column < CustomerHistoryModel::kColumnCount; ++column)
    grid_->setColumnHidden(column, !CustomerHistoryModel::ShownAtFirst(column));
  grid_->setColumnWidth(CustomerHistoryModel::kCallNo, 70);
  grid_->setColumnWidth(CustomerHistoryModel::kOpened, 160);
  grid_->setColumnWidth(CustomerHistoryModel::kSubject, 300);
  paging_->setObjectName("dbNavActivity");
  paging_->SetSubscriber(&history_.Subscriber());
  paging_->SetStatusBar(status_bar);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 1);
  layout->addWidget(paging_);
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    // A click anywhere else in the row opens nothing, and neither does a row whose call id is 0.
    if (index.column() != CustomerHistoryModel::kCallNo) return;
    const std::int32_t call = model_->CallId(index.row());
    if (call != 0) emit OpenHelpcall(call);
  });
  connect(grid_->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
          &CustomerHistoryView::ShowColumnMenu);
  // The bar's row counts are redrawn each time the list's model resets with a new page.
  connect(&history_.Model(), &QAbstractItemModel::modelReset, paging_, &PagingBar::UpdateStatus);
}

// The model goes after the grid that shows it.
CustomerHistoryView::~CustomerHistoryView() { delete grid_; }

// True when the paging bar's load reports success or when the subscriber already holds loaded
// rows.
bool CustomerHistoryView::EnsureLoaded() { return paging_->EnsureLoaded() || history_.Subscriber().Loaded(); }

void CustomerHistoryView::ShowColumnMenu(const QPoint& at) {
  // The menu is built afresh at each request from the current headers and hidden columns, and it
  // lives only while exec runs.
  QMenu menu(this);
  for (int column = 0; column < CustomerHistoryModel::kColumnCount; ++column) {
    QAction* shown = menu.addAction(model_->headerData(column, Qt::Horizontal).toString());
    shown->setCheckable(true);
    shown->setChecked(!grid_->isColumnHidden(column));
    connect(shown, &QAction::toggled, grid_, [this, column](bool on) { grid_->setColumnHidden(column, !on); });
  }
  menu.exec(grid_->horizontalHeader()->mapToGlobal(at));
}

void CustomerHistoryView::Retranslate() {
  model_->Retranslate();
  paging_->SetDataFetchText(tr("Getting customer history"));
  paging_->SetNoStatusText(tr("No helpcalls"));
  paging_->SetStatusText(tr("Rows %1 to %2 of %3 total"));
  // Redraws the status at once, so the new texts show without waiting for a load.
  paging_->UpdateStatus();
}

}  // namespace vex::client
