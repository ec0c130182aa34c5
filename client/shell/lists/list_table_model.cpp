/*
 * Converts between dataset values, the shared helpers' variants and Qt values, and shows a
 * ClientTable as a Qt table model with a current row and browse, edit and insert states. An edit
 * is held in edit_row_ and edit_values_ beside the table: RowShown lays it over the stored row,
 * and in insert state rowCount counts one extra row past the table's. Post writes the edit into
 * the table and Cancel drops it; both finish in EndEdit, which tells the subscriber. Whole-row
 * replacements go through ReplaceRows inside one model reset, which also drops any edit.
 * CurrentRowChanged is held back while DisableControls calls outnumber EnableControls calls.
 */
#include "client/shell/lists/list_table_model.h"

#include <QDateTime>

#include "client/shell/lists/wall_clock.h"
#include "client/shell/session/prompts.h"
#include "vex/data/errors.h"

namespace vex::client {

// By the calendar parts, never through the local time zone: a zone's offset of 1899 or its
// daylight saving time would move the time of day, or leave a midnight it skips no time at all.
QDateTime ToQDateTime(lib::DateTime value) {
  const lib::DateTimeParts parts = lib::DecodeDateTime(value);
  return WallClock(QDate(parts.year, parts.month, parts.day),
                   QTime(parts.hour, parts.minute, parts.second, parts.millisecond));
}

// Takes the QDateTime's own date and time fields with no zone conversion, the reverse of
// ToQDateTime.
lib::DateTime ToOleDateTime(const QDateTime& value) {
  const QDate date = value.date();
  const QTime time = value.time();
  return lib::EncodeDateTime(
      {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()});
}

lib::Variant ToVariant(const data::Value& value) {
  if (value.Holds<std::int32_t>()) return value.AsInt32();
  if (value.Holds<std::int64_t>()) return value.AsInt64();
  if (value.Holds<double>()) return value.AsDouble();
  if (value.Holds<bool>()) return value.AsBoolean();
  if (value.Holds<lib::DateTime>()) return value.AsDateTime();
  if (value.Holds<std::string>()) return value.AsString();
  return {};
}

QVariant ToQVariant(const data::Value& value) {
  if (value.Holds<std::int32_t>()) return value.AsInt32();
  // The cast makes the QVariant hold a LongLong, which FromQVariant maps back to a 64-bit value.
  if (value.Holds<std::int64_t>()) return static_cast<qlonglong>(value.AsInt64());
  if (value.Holds<double>()) return value.AsDouble();
  if (value.Holds<bool>()) return value.AsBoolean();
  if (value.Holds<lib::DateTime>()) return ToQDateTime(value.AsDateTime());
  if (value.Holds<std::string>()) return QString::fromStdString(value.AsString());
  return {};
}

data::Value FromQVariant(const QVariant& value, data::FieldType type) {
  // An invalid or null QVariant becomes a Null value whatever the field type, and no conversion is
  // tried.
  if (!value.isValid() || value.isNull()) return {};
  data::Value raw;
  switch (value.typeId()) {
    case QMetaType::Int: raw = data::Value(static_cast<std::int32_t>(value.toInt())); break;
    case QMetaType::LongLong: raw = data::Value(static_cast<std::int64_t>(value.toLongLong())); break;
    case QMetaType::Double: raw = data::Value(value.toDouble()); break;
    case QMetaType::Bool: raw = data::Value(value.toBool()); break;
    case QMetaType::QDateTime: raw = data::Value(ToOleDateTime(value.toDateTime())); break;
    // Any other type, such as a QString from an editor, goes in as text, and ConvertedTo parses it
    // to the field's type.
    default: raw = data::Value(value.toString().toStdString());
  }
  // A value that does not fit the field raises data::DataError here, and setData catches it.
  return raw.ConvertedTo(type);
}

ListTableModel::ListTableModel(std::string dataset, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(dataset)) {}

void ListTableModel::Load(const data::Dataset& dataset) {
  // The lambda runs inside ReplaceRows' model reset. The current row 0 becomes the first row, or
  // -1 when the dataset has no rows.
  const auto loaded = [&] {
    table_.Load(dataset);
    open_ = true;
  };
  ReplaceRows(loaded, 0);
}

void ListTableModel::Close() {
  const auto emptied = [&] {
    // Keeps the name and fields with no rows, so the columns and headers stay. Passing -1 leaves
    // no current row.
    table_.Load(data::Dataset{table_.Name(), table_.GetFields(), {}});
    open_ = false;
  };
  ReplaceRows(emptied, -1);
}

// Whoever hears of the reset (a page that draws again, a reload it starts) finds the current row
// among the new rows, never an index into the rows gone.
void ListTableModel::ReplaceRows(const std::function<void()>& replace, int current) {
  beginResetModel();
  replace();
  state_ = EditState::kBrowse;
  edit_row_ = -1;
  edit_values_.clear();
  // The edit state is cleared before this line, so rowCount no longer counts an insert row and the
  // bound comes from the new rows alone. For example, 5 over 3 rows gives 2.
  current_row_ = BoundedRow(current);
  endResetModel();
  // While controls are disabled, the signal waits for EnableControls.
  if (controls_disabled_ == 0) emit CurrentRowChanged(current_row_);
}

int ListTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // The insert row exists only in edit_values_. Append puts it at the old RowCount, which is the
  // last index counted here.
  return static_cast<int>(table_.RowCount()) + (state_ == EditState::kInsert ? 1 : 0);
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.GetFields().size());
}

const data::Row& ListTableModel::RowShown(int row) const {
  // Only the row under edit reads edit_values_; every other row comes from the table.
  if (row == edit_row_ && state_ != EditState::kBrowse) return edit_values_;
  return table_.RowValues(static_cast<std::size_t>(row));
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return ToQVariant(RowShown(index.row())[static_cast<std::size_t>(index.column())]);
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  const QString name = FieldName(section);
  const auto caption = captions_.find(name.toStdString());
  return caption != captions_.end() ? caption->second : name;
}

void ListTableModel::SetCaption(const std::string& field, const QString& caption) {
  captions_[field] = caption;
  const int column = FieldColumn(field);
  // A field that is not among the current fields keeps its caption with no signal, and headerData
  // finds it once a load brings that field.
  if (column >= 0) emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (!table_.GetFields()[static_cast<std::size_t>(index.column())].IsReadOnly()) flags |= Qt::ItemIsEditable;
  return flags;
}

bool ListTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const data::FieldDef& field = table_.GetFields()[static_cast<std::size_t>(index.column())];
  data::Value converted;
  // A value the field's type refuses returns false before any state changes.
  try {
    converted = FromQVariant(value, field.type);
  } catch (const data::DataError&) {
    return false;
  }
  // Editing a different row posts the open edit first. If that post throws, the exception leaves
  // setData and the old edit stays open. A value for the insert row goes into edit_values_.
  if (state_ != EditState::kBrowse && edit_row_ != index.row()) Post();
  if (state_ == EditState::kBrowse) {
    state_ = EditState::kEdit;
    edit_row_ = index.row();
    // The edit starts as a copy of the stored row, so unchanged columns compare equal in Post and
    // are skipped.
    edit_values_ = table_.RowValues(static_cast<std::size_t>(index.row()));
  }
  edit_values_[static_cast<std::size_t>(index.column())] = std::move(converted);
  emit dataChanged(index, index);
  return true;
}

int ListTableModel::FieldColumn(std::string_view field) const {
  const std::optional<std::size_t> found = data::FindField(table_.GetFields(), field);
  return found ? static_cast<int>(*found) : -1;
}

QString ListTableModel::FieldName(int column) const {
  if (column < 0 || column >= columnCount()) return {};
  return QString::fromStdString(table_.GetFields()[static_cast<std::size_t>(column)].name);
}

const data::Value& ListTableModel::Value(int row, std::string_view field) const {
  return RowShown(row)[data::FieldIndex(table_.GetFields(), field, table_.Name())];
}

int ListTableModel::BoundedRow(int row) const {
  // Clamps to the rows held. With 3 rows, 7 gives 2 and -4 gives -1. With no rows, every input
  // gives -1.
  return row < 0 || rowCount() == 0 ? -1 : std::min(row, rowCount() - 1);
}

void ListTableModel::SetCurrentRow(int row) {
  const int bounded = BoundedRow(row);
  if (bounded == current_row_) return;
  current_row_ = bounded;
  if (controls_disabled_ == 0) emit CurrentRowChanged(current_row_);
}

void ListTableModel::Append(data::Row values) {
  // The open edit is posted before the new row is added, so a failing post adds no row.
  if (state_ != EditState::kBrowse) Post();
  // Pads with default values or cuts extras, so there is exactly one value per field.
  values.resize(table_.GetFields().size());
  const int row = static_cast<int>(table_.RowCount());
  beginInsertRows({}, row, row);
  state_ = EditState::kInsert;
  edit_row_ = row;
  edit_values_ = std::move(values);
  endInsertRows();
  SetCurrentRow(row);
}

void ListTableModel::Post() {
  // Required fields are checked before anything is written, so a failure leaves the table
  // untouched and the edit open.
  if (state_ != EditState::kBrowse) CheckRequiredFields();
  if (state_ == EditState::kInsert) {
    table_.Insert(edit_values_);
  } else if (state_ == EditState::kEdit) {
    const data::Row& stored = table_.RowValues(static_cast<std::size_t>(edit_row_));
    const data::Fields& fields = table_.GetFields();
    for (std::size_t f = 0; f < fields.size(); ++f) {
      // Only values that differ from the stored row are set on the table.
      if (!(edit_values_[f] == stored[f])) table_.Set(static_cast<std::size_t>(edit_row_), fields[f].name, edit_values_[f]);
    }
  }
  EndEdit();
}

void ListTableModel::CheckRequiredFields() const {
  const data::Fields& fields = table_.GetFields();
  for (std::size_t f = 0; f < fields.size(); ++f) {
    if ((fields[f].flags & data::kFieldRequired) != 0 && edit_values_[f].IsNull()) {
      throw data::DataError(Text("Lists", "The field %1 needs a value.").arg(QString::fromStdString(fields[f].name)).toStdString());
    }
  }
}

void ListTableModel::Cancel() {
  if (state_ == EditState::kInsert) {
    beginRemoveRows({}, edit_row_, edit_row_);
    state_ = EditState::kBrowse;
    // The insert row was never in the table, so setting browse state between the begin and end
    // calls is enough to drop it from rowCount.
    endRemoveRows();
    // Bounds the current row again, because it may have pointed at the removed insert row.
    SetCurrentRow(current_row_);
  } else if (state_ == EditState::kEdit) {
    const int row = edit_row_;
    state_ = EditState::kBrowse;
    // The table row never changed, so signalling the whole row lets the views redraw its stored
    // values.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  EndEdit();
}

void ListTableModel::EndEdit() {
  state_ = EditState::kBrowse;
  edit_row_ = -1;
  edit_values_.clear();
  // Runs after every Post and Cancel, even from browse state, so the subscriber is told each time.
  if (subscriber_ != nullptr) subscriber_->EditEnded();
}

void ListTableModel::DeleteRow(int row) {
  if (state_ != EditState::kBrowse) Post();
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  table_.Delete(static_cast<std::size_t>(row));
  endRemoveRows();
  // Clearing current_row_ makes SetCurrentRow signal even when the index stays the same, for
  // example when row 2 of 4 is deleted and the next row slides into place. It does not signal when
  // no rows remain.
  current_row_ = -1;
  SetCurrentRow(row);
}

void ListTableModel::CancelChanges() {
  // ReplaceRows drops the edit but does not call EndEdit, so the subscriber is told here.
  ReplaceRows([this] { table_.CancelChanges(); }, current_row_);
  if (subscriber_ != nullptr) subscriber_->EditEnded();
}

void ListTableModel::SetLocalValue(int row, std::string_view field, const data::Value& value) {
  table_.SetLocal(static_cast<std::size_t>(row), field, value);
  const int column = FieldColumn(field);
  emit dataChanged(index(row, column), index(row, column));
}

void ListTableModel::AddLocalRow(data::Row values) {
  data::Dataset rows{table_.Name(), table_.GetFields(), {}};
  // Copies the table's stored rows, not any open edit, and reloads them with the new row at the
  // end.
  for (std::size_t row = 0; row < table_.RowCount(); ++row) rows.rows.push_back(table_.RowValues(row));
  values.resize(rows.fields.size());
  rows.rows.push_back(std::move(values));
  // Load makes the first row current, so the earlier current row is restored afterward.
  const int current = current_row_;
  Load(rows);
  SetCurrentRow(current);
}

bool ListTableModel::HasField(std::string_view field) const { return !field.empty() && FieldColumn(field) >= 0; }

lib::Variant ListTableModel::CurrentValue(std::string_view field) const {
  if (current_row_ < 0 || !HasField(field)) return {};
  return ToVariant(Value(current_row_, field));
}

// Record numbers count from 1. A closed list gives 0, and so does an open list with no current
// row.
std::int64_t ListTableModel::CurrentRecordNumber() const { return open_ ? current_row_ + 1 : 0; }

bool ListTableModel::Locate(std::string_view field, const lib::Variant& value) {
  const int column = FieldColumn(field);
  if (column < 0) return false;
  for (int row = 0; row < static_cast<int>(table_.RowCount()); ++row) {
    // Compares stored values, not an open edit, and stops at the first match.
    if (ToVariant(table_.RowValues(static_cast<std::size_t>(row))[static_cast<std::size_t>(column)]) == value) {
      SetCurrentRow(row);
      return true;
    }
  }
  return false;
}

void ListTableModel::GoToRecord(std::int64_t number) {
  // Numbers below 1 go to the first row and numbers past the end go to the last. With 5 rows, 9
  // gives row 4 and 0 gives row 0.
  SetCurrentRow(number < 1 ? 0 : static_cast<int>(std::min<std::int64_t>(number, rowCount()) - 1));
}

void ListTableModel::DisableControls() { ++controls_disabled_; }

// The views learn the row the reload ended on once, not every step on the way.
void ListTableModel::EnableControls() {
  // Only the call that brings the count back to zero signals. Calls beyond the disables change
  // nothing.
  if (controls_disabled_ > 0 && --controls_disabled_ == 0) emit CurrentRowChanged(current_row_);
}

void ListTableModel::Reopen() {
  // Close empties the rows before on_reopen asks for them again. Without on_reopen, the list stays
  // closed and empty.
  Close();
  if (on_reopen) on_reopen();
}

}  // namespace vex::client
