// The Qt model of one list: the rows of a client table as a table model with a current row and the
// edit states of a dataset. An edit is kept apart until it is posted (then the table logs it) or
// cancelled; the refresh subscriber sees the model as its dataset, keeps a reload waiting while an
// edit or unsent changes are held, and is told when they end.
#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "vex/data/client_table.h"
#include "vex/lib/list_refresh.h"

namespace vex::client {

enum class EditState { kBrowse, kEdit, kInsert };

class ListTableModel : public QAbstractTableModel, public lib::RefreshDataset {
  Q_OBJECT

 public:
  explicit ListTableModel(std::string dataset, QObject* parent = nullptr);

  data::ClientTable& Table() { return table_; }
  const data::ClientTable& Table() const { return table_; }

  // Takes the rows and opens the list; the current row becomes the first.
  void Load(const data::Dataset& dataset);
  void Close();
  // Told when an edit ends, so that a reload kept waiting runs.
  void SetSubscriber(lib::RefreshSubscriber* subscriber) { subscriber_ = subscriber; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Starts an edit of the row (posting an edit of another row first). A value that does not fit
  // the field is refused and changes nothing.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  int FieldColumn(std::string_view field) const;
  QString FieldName(int column) const;
  // The header of the field's column, kept across loads; a field without one shows its name.
  void SetCaption(const std::string& field, const QString& caption);
  const data::Value& Value(int row, std::string_view field) const;
  const data::Value& ValueAt(int row, int column) const { return RowShown(row)[static_cast<std::size_t>(column)]; }

  int CurrentRow() const { return current_row_; }
  void SetCurrentRow(int row);

  EditState State() const { return state_; }
  // A new row at the end, in insert state, with these values (one per field; fewer are nulls).
  void Append(data::Row values);
  // The edited row into the table's change log; raises data::DataError when a value does not fit
  // or a required field is empty, and the edit stays open.
  void Post();
  void Cancel();
  // Posts any edit, then deletes the row (logged for the next update).
  void DeleteRow(int row);
  // Drops the edit and every change not yet sent: the rows are back as loaded.
  void CancelChanges();
  // A value shown until the next reload and never sent (the read mark of a message).
  void SetLocalValue(int row, std::string_view field, const data::Value& value);
  // A row shown until the next reload and never sent (the local pick lists, which hold no
  // changes); fewer values than fields are nulls.
  void AddLocalRow(data::Row values);

  // lib::RefreshDataset
  bool IsOpen() const override { return open_; }
  // Also while posted changes wait to be sent: a reload would drop them.
  bool IsEditing() const override { return state_ != EditState::kBrowse || table_.HasChanges(); }
  bool HasField(std::string_view field) const override;
  lib::Variant CurrentValue(std::string_view field) const override;
  std::int64_t CurrentRecordNumber() const override;
  std::int64_t RecordCount() const override { return rowCount(); }
  bool Locate(std::string_view field, const lib::Variant& value) override;
  void GoToRecord(std::int64_t number) override;
  void DisableControls() override;
  void EnableControls() override;
  void Reopen() override;

  // Opens the list again (the reopened lists' own request); none keeps the rows.
  std::function<void()> on_reopen;

 signals:
  void CurrentRowChanged(int row);

 private:
  const data::Row& RowShown(int row) const;
  // The row within the rows held; -1 for none.
  int BoundedRow(int row) const;
  // Rows replaced whole by `replace`, the current row set to `current` within them.
  void ReplaceRows(const std::function<void()>& replace, int current);
  void CheckRequiredFields() const;
  void EndEdit();

  data::ClientTable table_;
  std::map<std::string, QString, std::less<>> captions_;
  bool open_ = false;
  int current_row_ = -1;
  EditState state_ = EditState::kBrowse;
  int edit_row_ = -1;
  data::Row edit_values_;
  int controls_disabled_ = 0;
  lib::RefreshSubscriber* subscriber_ = nullptr;
};

// A date-time as the calendar shows it and back: the same date and time of day, held on the wall
// clock (WallClock), whatever the local time zone does that day. A QDateTime outside the years 1
// to 9999 raises lib::ConversionError.
QDateTime ToQDateTime(lib::DateTime value);
lib::DateTime ToOleDateTime(const QDateTime& value);
// A dataset value as a variant of the shared helpers (a blob as Null).
lib::Variant ToVariant(const data::Value& value);
QVariant ToQVariant(const data::Value& value);
// A Qt value as a dataset value of the field's type; raises data::DataError when it does not fit.
data::Value FromQVariant(const QVariant& value, data::FieldType type);

}  // namespace vex::client
