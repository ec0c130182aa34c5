// The columns of a customer's help-call history over the list's rows: each field's text as the
// grid shows it.
#pragma once

#include <QAbstractTableModel>

#include "client/shell/lists/list_table_model.h"

namespace vex::client {

class CustomerHistoryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    kCallNo,
    kOpened,
    kSubject,
    kStatus,
    kAssignedTo,
    kPriority,
    kDateClosed,
    kResponseRequired,
    kRespondBy,
    kColumnCount
  };
  // Shown at first; the others wait until the user shows them.
  static bool ShownAtFirst(int column) { return column <= kStatus; }

  // The rows outlive the model.
  explicit CustomerHistoryModel(const ListTableModel& rows, QObject* parent = nullptr);

  // The call of the row; 0 when it has none.
  std::int32_t CallId(int row) const;
  void Retranslate() { emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QString Text(int row, int column) const;

  const ListTableModel& rows_;
};

}  // namespace vex::client
