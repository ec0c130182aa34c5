/*
 * Presents the rows of a list table model as the nine history columns. Each cell's text is read
 * from the named field of the row: dates in the locale's short format, and codes through the
 * shared value lists. The call number is drawn as a link and the response flag as a check box. The
 * model keeps no rows of its own, so it mirrors the resets of the rows it reads.
 */
#include "client/helpdesk/people/customer_history_model.h"

#include <QBrush>
#include <QFont>
#include <QLocale>

#include "client/shell/session/edit_repository.h"

namespace vex::client {
namespace {

// The colour of the shared editors' links.
const QColor kLinkColour(0x31, 0x6A, 0xC5);

QString DateText(const data::Value& value) {
  return value.IsNull() ? QString() : QLocale().toString(ToQDateTime(value.AsDateTime()), QLocale::ShortFormat);
}

QString ListText(const char* list, const data::Value& value) {
  return value.IsNull() ? QString() : EditText(EditRepositoryItem(list), ToQVariant(value));
}

}  // namespace

CustomerHistoryModel::CustomerHistoryModel(const ListTableModel& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {
  // Forwarding both reset signals keeps the views of this model in step whenever the list loads a
  // new page.
  connect(&rows_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(&rows_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

std::int32_t CustomerHistoryModel::CallId(int row) const {
  const data::Value& id = rows_.Value(row, "Id");
  return id.IsNull() ? 0 : id.AsInt32();
}

int CustomerHistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_.rowCount();
}

int CustomerHistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString CustomerHistoryModel::Text(int row, int column) const {
  const auto value = [&](const char* field) -> const data::Value& { return rows_.Value(row, field); };
  switch (column) {
    // A row with no call id shows an empty cell rather than 0.
    case kCallNo: return CallId(row) == 0 ? QString() : QString::number(CallId(row));
    case kOpened: return DateText(value("DateOpened"));
    case kSubject:
    case kAssignedTo: {
      const data::Value& text = value(column == kSubject ? "Subject" : "AssignedTo");
      return text.IsNull() ? QString() : QString::fromStdString(text.AsString());
    }
    case kStatus: return ListText("cxHelpcallStatus", value("Status"));
    case kPriority: return ListText("cxPriority", value("Priority"));
    case kDateClosed: return DateText(value("DateClosed"));
    case kRespondBy: return ListText("cxHelpcallResponseMethod", value("PreferedResponseMethod"));
    // Response Required falls here too: it has no display text and shows only through its check
    // state.
    default: return {};
  }
}

QVariant CustomerHistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = index.column();
  if (column == kResponseRequired && role == Qt::CheckStateRole) {
    const data::Value& required = rows_.Value(index.row(), "ResponseRequired");
    // A null flag shows unchecked, the same as false.
    return !required.IsNull() && required.AsBoolean() ? Qt::Checked : Qt::Unchecked;
  }
  // The colour and underline make the call number look like the link that the view opens on a
  // click.
  if (column == kCallNo && role == Qt::ForegroundRole) return QBrush(kLinkColour);
  if (column == kCallNo && role == Qt::FontRole) {
    QFont link;
    link.setUnderline(true);
    return link;
  }
  if (role == Qt::DisplayRole) return Text(index.row(), column);
  return {};
}

QVariant CustomerHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and any role other than display get nothing, so rows carry no numbers.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kCallNo: return tr("Call No");
    case kOpened: return tr("Opened");
    case kSubject: return tr("Subject");
    case kStatus: return tr("Status");
    case kAssignedTo: return tr("Assigned To");
    case kPriority: return tr("Priority");
    case kDateClosed: return tr("Date Closed");
    case kResponseRequired: return tr("Response Required");
    case kRespondBy: return tr("Respond By");
    default: return {};
  }
}

}  // namespace vex::client
