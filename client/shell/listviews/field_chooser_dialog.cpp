/*
 * Lists the grid's offered columns as check items that carry their logical column number. accept
 * writes each item's check state back to the header as shown or hidden, so Cancel leaves the grid
 * as it was.
 */
#include "client/shell/listviews/field_chooser_dialog.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QHeaderView>
#include <QListWidget>
#include <QVBoxLayout>

#include "client/shell/listviews/grid_view.h"

namespace vex::client {

constexpr int kColumnRole = Qt::UserRole;

FieldChooserDialog::FieldChooserDialog(GridView& view, QWidget* parent)
    : QDialog(parent), view_(view), fields_(new QListWidget(this)) {
  setObjectName("dlgFieldChooser");
  setWindowTitle(tr("Field Chooser"));
  const GridRowsModel& rows = view_.Rows();
  QHeaderView* header = view_.header();
  // In the order the columns stand, the hidden ones after.
  std::vector<int> columns;
  // logicalIndex maps each visual position to its model column, so the list follows the order the
  // columns stand in on screen.
  for (int visual = 0; visual < header->count(); ++visual) columns.push_back(header->logicalIndex(visual));
  // A stable partition moves the hidden columns after the shown ones, keeping each group in visual
  // order.
  std::stable_partition(columns.begin(), columns.end(), [&](int column) { return !header->isSectionHidden(column); });
  for (int column : columns) {
    const GridColumn* shown = rows.Column(column);
    // Columns with no definition or marked never to be used get no item, so accept never changes
    // them.
    if (shown == nullptr || shown->use == ColumnUse::kNever) continue;
    auto* item = new QListWidgetItem(rows.Caption(column), fields_);
    item->setData(kColumnRole, column);
    item->setCheckState(header->isSectionHidden(column) ? Qt::Unchecked : Qt::Checked);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &FieldChooserDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FieldChooserDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fields_);
  layout->addWidget(buttons);
  resize(280, 360);
}

void FieldChooserDialog::accept() {
  for (int i = 0; i < fields_->count(); ++i) {
    const QListWidgetItem* item = fields_->item(i);
    view_.header()->setSectionHidden(item->data(kColumnRole).toInt(), item->checkState() != Qt::Checked);
  }
  QDialog::accept();
}

}  // namespace vex::client
