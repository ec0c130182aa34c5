/*
 * Shows a project's task rows as a table model over a ClientTable it does not own. Its columns are
 * the done check, the description, and the scheduled, revised, elapsed and remaining minute
 * counts. Edits write straight into the table and emit Edited. AppendTask inserts a task with
 * defaults and a temporary id, and Reload resets views after the table was refilled elsewhere.
 * Remaining is computed from Revised minus ElapsedTime rather than stored.
 */
#include "client/helpdesk/people/project_tasks_model.h"

#include <QFont>

#include "vex/lib/temp_id.h"

namespace vex::client {
namespace {

using data::FieldType;

// Indexed by column number; data and setData handle the Remaining column before any lookup here.
constexpr const char* kFields[] = {"Completed", "Description", "Scheduled", "Revised", "ElapsedTime", nullptr};

// A null number counts as 0, both in the cells and in the remaining-time sum.
std::int32_t IntOf(const data::Value& value) { return value.IsNull() ? 0 : value.AsInt32(); }

bool Completed(const data::ClientTable& tasks, std::size_t row) {
  const data::Value& done = tasks.Get(row, "Completed");
  return !done.IsNull() && done.AsBoolean();
}

}  // namespace

// For example, Revised 120 and ElapsedTime 45 give 75. With Revised null and ElapsedTime 30 the
// result is -30, since nulls count as 0.
std::int32_t RemainingTime(const data::Value& revised, const data::Value& elapsed) {
  return IntOf(revised) - IntOf(elapsed);
}

data::Fields ProjectTaskFields() {
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"OwnerId", FieldType::kInt32, 0, 0},
          {"AssignedToId", FieldType::kInt32, 0, 0},     {"Description", FieldType::kString, 255, 0},
          {"ProjectId", FieldType::kInt32, 0, 0},        {"Priority", FieldType::kInt32, 0, 0},
          {"StartDate", FieldType::kDateTime, 0, 0},     {"DueDate", FieldType::kDateTime, 0, 0},
          {"Completed", FieldType::kBoolean, 0, 0},      {"EndDate", FieldType::kDateTime, 0, 0},
          {"EstimatedCost", FieldType::kDouble, 0, 0},   {"Notes", FieldType::kMemo, 0, 0},
          {"Scheduled", FieldType::kInt32, 0, 0},        {"Revised", FieldType::kInt32, 0, 0},
          {"ElapsedTime", FieldType::kInt32, 0, 0}};
}

ProjectTasksModel::ProjectTasksModel(data::ClientTable& tasks, QObject* parent)
    : QAbstractTableModel(parent), tasks_(tasks) {}

// Only signals a reset, so views re-read the whole table after it was changed outside the model.
void ProjectTasksModel::Reload() {
  beginResetModel();
  endResetModel();
}

int ProjectTasksModel::AppendTask(std::int32_t project_id) {
  const data::Fields& fields = tasks_.GetFields();
  data::Row values(fields.size());
  const auto put = [&](const char* field, data::Value value) {
    values[data::FieldIndex(fields, field, tasks_.Name())] = std::move(value);
  };
  // A fresh temporary id keys the row. The three minute counts start at 0, so Remaining shows 0.
  put("Id", lib::NewTempId());
  put("ProjectId", project_id);
  put("Completed", false);
  put("Description", tr("New Task").toStdString());
  put("Priority", 3);
  put("Scheduled", 0);
  put("Revised", 0);
  put("ElapsedTime", 0);
  // The row is appended at the end, so its index is the row count before the insert.
  const int row = rowCount();
  beginInsertRows({}, row, row);
  tasks_.Insert(std::move(values));
  endInsertRows();
  emit Edited();
  return row;
}

std::int32_t ProjectTasksModel::TaskId(int row) const { return IntOf(tasks_.Get(row, "Id")); }

void ProjectTasksModel::Retranslate() { emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1); }

int ProjectTasksModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(tasks_.RowCount());
}

int ProjectTasksModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ProjectTasksModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const int column = index.column();
  switch (role) {
    case Qt::CheckStateRole:
      if (column == kDone) return Completed(tasks_, row) ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::FontRole: {
      QFont font;
      // Every column of a completed task is struck through, not only the task text.
      font.setStrikeOut(Completed(tasks_, row));
      return font;
    }
    case Qt::TextAlignmentRole:
      // Task text keeps the default alignment and every other column is centred, matching
      // headerData.
      return column == kTask ? QVariant() : QVariant(int(Qt::AlignCenter));
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (column == kRemaining) return RemainingTime(tasks_.Get(row, "Revised"), tasks_.Get(row, "ElapsedTime"));
      if (column == kTask) {
        const data::Value& task = tasks_.Get(row, "Description");
        return task.IsNull() ? QString() : QString::fromStdString(task.AsString());
      }
      // The other numeric columns read their field through kFields; Done has no text.
      if (column != kDone) return IntOf(tasks_.Get(row, kFields[column]));
      return {};
    default:
      return {};
  }
}

QVariant ProjectTasksModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole) return section == kTask ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case kDone: return tr("Done");
    case kTask: return tr("Task");
    // The times are counts of minutes, which the captions say under their names.
    case kScheduled: return tr("Scheduled\n(minutes)");
    case kRevised: return tr("Revised\n(minutes)");
    case kElapsed: return tr("Elapsed\n(minutes)");
    case kRemaining: return tr("Remaining\n(minutes)");
    default: return {};
  }
}

Qt::ItemFlags ProjectTasksModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == kDone) return shown | Qt::ItemIsUserCheckable;
  if (index.column() == kRemaining) return shown;
  return shown | Qt::ItemIsEditable;
}

bool ProjectTasksModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Remaining is derived, so it cannot be set.
  if (!index.isValid() || index.column() == kRemaining) return false;
  const auto row = static_cast<std::size_t>(index.row());
  const int column = index.column();
  if (column == kDone) {
    if (role != Qt::CheckStateRole) return false;
    tasks_.Set(row, "Completed", value.toInt() == Qt::Checked);
    // The whole row is signalled because the strike-out font applies to every column.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumnCount - 1));
  } else {
    if (role != Qt::EditRole) return false;
    if (column == kTask) {
      tasks_.Set(row, "Description", value.toString().toStdString());
    } else {
      bool number = false;
      const int minutes = value.toInt(&number);
      // A non-numeric entry is refused: the field stays as it was and Edited is not emitted.
      if (!number) return false;
      tasks_.Set(row, kFields[column], minutes);
    }
    // The range runs from the edited cell through the Remaining column, so the derived value
    // repaints too.
    emit dataChanged(index, this->index(index.row(), kRemaining));
  }
  emit Edited();
  return true;
}

}  // namespace vex::client
