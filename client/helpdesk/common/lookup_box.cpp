/*
 * A combo box whose drop-down is a headerless multi-column tree. Each row's first cell carries its
 * integer key under Qt::UserRole, and that key is what the box reports. Load refills the rows from
 * a list model, can sort them by key from high to low, and keeps the selection across the reload.
 * SetKey selects a row by key, or adds a row for a key the list lacks.
 */
#include "client/helpdesk/common/lookup_box.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>
#include <QTreeView>

namespace vex::client {
namespace {

// Date-time values show only their date, in the locale's short format.
QString CellText(const data::Value& value) {
  const QVariant shown = ToQVariant(value);
  if (shown.typeId() == QMetaType::QDateTime) return QLocale().toString(shown.toDateTime().date(), QLocale::ShortFormat);
  return shown.toString();
}

}  // namespace

LookupBox::LookupBox(std::string key_field, std::vector<Column> columns, bool keys_descending, QWidget* parent)
    : QComboBox(parent),
      key_field_(std::move(key_field)),
      columns_(std::move(columns)),
      keys_descending_(keys_descending),
      rows_(new QStandardItemModel(0, static_cast<int>(columns_.size()), this)) {
  auto* view = new QTreeView;
  view->setHeaderHidden(true);
  view->setRootIsDecorated(false);
  view->setAllColumnsShowFocus(true);
  setModel(rows_);
  setView(view);
  // The drop-down is at least as wide as all the column widths together, plus 20 pixels.
  int width = 0;
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    view->setColumnWidth(static_cast<int>(column), columns_[column].width);
    width += columns_[column].width;
  }
  view->setMinimumWidth(width + 20);
  // Starts with no selection, so Key() is empty until a row is chosen or set.
  setCurrentIndex(-1);
  connect(this, &QComboBox::activated, this, [this] { emit KeyChosen(Key()); });
}

void LookupBox::Load(const ListTableModel& rows) {
  // The key and text are taken before the rows are cleared, so SetKey can bring the same entry
  // back afterwards.
  const std::optional<std::int32_t> kept = Key();
  const QString kept_text = currentText();
  rows_->removeRows(0, rows_->rowCount());
  for (int row = 0; row < rows.rowCount(); ++row) {
    QList<QStandardItem*> cells;
    for (const Column& column : columns_) cells << new QStandardItem(CellText(rows.Value(row, column.field)));
    const data::Value& key = rows.Value(row, key_field_);
    // A null key is stored as an empty QVariant, which Key() later reports as no key.
    cells.front()->setData(key.IsNull() ? QVariant() : QVariant(key.AsInt32()), Qt::UserRole);
    rows_->appendRow(cells);
  }
  if (keys_descending_) {
    rows_->setSortRole(Qt::UserRole);
    // Sorting uses the key role, not the shown text, so for example keys 10, 9, 100 come out as
    // 100, 10, 9.
    rows_->sort(0, Qt::DescendingOrder);
  }
  SetKey(kept, kept_text);
}

std::optional<std::int32_t> LookupBox::Key() const {
  if (currentIndex() < 0) return std::nullopt;
  const QVariant key = rows_->item(currentIndex(), 0)->data(Qt::UserRole);
  // Nothing is selected, or the selected row has a null key: both give no key.
  return key.isNull() ? std::nullopt : std::optional<std::int32_t>(key.toInt());
}

void LookupBox::SetKey(std::optional<std::int32_t> key, const QString& absent) {
  int found = -1;
  // A linear search over the first column's keys that stops at the first match. An empty key skips
  // the search and clears the selection.
  for (int row = 0; key && row < rows_->rowCount() && found < 0; ++row)
    if (rows_->item(row, 0)->data(Qt::UserRole) == QVariant(*key)) found = row;
  if (key && found < 0) {
    // A key the list does not hold (a call closed since, a technician no more) still shows.
    auto* entry = new QStandardItem(absent.isEmpty() ? QString::number(*key) : absent);
    entry->setData(*key, Qt::UserRole);
    rows_->appendRow(entry);
    found = rows_->rowCount() - 1;
  }
  setCurrentIndex(found);
}

}  // namespace vex::client
