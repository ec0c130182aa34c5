// The rows a grid shows over its list's model: each field a column under its caption, each cell
// the text its column gives it (link cells and bold rows styled), and the rows grouped into a tree
// by the values of the group columns, in the order the server sent them.
#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <string_view>

#include "client/shell/listviews/grid_columns.h"

namespace vex::client {

class GridRowsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // Both outlive the model.
  GridRowsModel(ListTableModel& source, const GridLayout& layout, QObject* parent = nullptr);
  ~GridRowsModel() override;

  ListTableModel& Source() const { return source_; }
  // The layout's column of the list's column; none for a field the layout does not name.
  const GridColumn* Column(int column) const;
  QString Caption(int column) const;

  // Groups the rows by these fields, outermost first; none shows them flat.
  void SetGroups(std::vector<std::string> fields);
  const std::vector<std::string>& Groups() const { return groups_; }

  // The list row of a record row; -1 for a group row and an invalid index.
  int SourceRow(const QModelIndex& index) const;
  QModelIndex IndexOfRow(int source_row, int column = 0) const;
  bool IsGroup(const QModelIndex& index) const;
  bool IsLink(const QModelIndex& index) const;
  // What the cell shows (a group row: its column's caption, value and row count).
  QString CellText(const QModelIndex& index) const;
  QString PreviewText(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The captions were translated again.
  void Retranslate();

 private:
  struct Node;
  void Rebuild();
  void FindColumns();
  const Node* NodeOf(const QModelIndex& index) const;
  QString RecordText(int source_row, int column) const;

  ListTableModel& source_;
  const GridLayout& layout_;
  std::vector<const GridColumn*> columns_;  // by list column
  std::vector<std::string> groups_;
  std::vector<int> group_columns_;  // the groups' list columns, once the fields are known
  std::unique_ptr<Node> root_;
  std::vector<const Node*> record_nodes_;  // by list row
};

// A list value as a cell shows it when its column gives no text: numbers and dates in the
// locale's form (a date at midnight without its time; a number of the named field as NumberText
// shows it), Booleans as nothing (the cell shows a check box), nulls empty.
QString ValueText(const data::Value& value, std::string_view field = {});

}  // namespace vex::client
