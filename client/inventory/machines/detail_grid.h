// A read-only grid over one of a record window's tables: the columns it names, each under its
// caption with its own cell text, the rows a filter keeps, sorted by a column, several rows
// selectable, and on demand a filter row as the list pages have. The grid keeps no copy of the
// rows: it reads the table's model.
#pragma once

#include <QColor>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <string_view>
#include <vector>

#include "client/shell/lists/grid_filter.h"
#include "client/shell/lists/list_table_model.h"

namespace vex::client {

struct DetailColumn {
  const char* field;
  const char* caption;  // a text of the grid's translation context
  // What the cell shows; none: the value in the locale's form.
  std::function<QString(const ListTableModel& model, int row)> text = {};
  bool hidden = false;
  // Rows sort by the text shown unless by the field's value (sizes, speeds).
  bool sort_by_value = false;
  int width = 0;  // 0: the grid's default; the first shown such column takes the width left
  ShownCodes codes = {};  // a coded column's texts, so that its filter takes what the cells show
};

// The grid's rows: the model's rows the filter keeps, its columns those named.
class DetailRows : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  DetailRows(ListTableModel& model, const char* context, std::vector<DetailColumn> columns, QObject* parent);

  ListTableModel& Model() const { return model_; }
  const DetailColumn& Column(int column) const { return columns_.at(static_cast<std::size_t>(column)); }
  // The model row of a grid row.
  int ModelRow(int row) const;
  // Rows the filter does not keep are not shown; none shows every row.
  void SetRowFilter(std::function<bool(int model_row)> keep);
  // The rows must also hold the typed filter (of the filter row).
  void SetTypedFilter(FilterNode filter);
  // Reads the rows again under the filter.
  void Refilter() { invalidateFilter(); }
  // The captions in the client's language.
  void Retranslate();
  // The background of a cell; an invalid colour keeps the grid's.
  std::function<QColor(int model_row, int column)> background;
  bool bold = false;
  QColor text_colour;  // invalid: the grid's

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

 private:
  class Columns;
  ListTableModel& model_;
  std::vector<DetailColumn> columns_;
  std::function<bool(int)> keep_;
  FilterNode typed_ = FilterNode::Group(FilterJoin::kAnd);
};

class FilterRow;

class DetailGrid : public QTableView {
  Q_OBJECT
 public:
  DetailGrid(ListTableModel& model, const char* context, std::vector<DetailColumn> columns, QWidget* parent = nullptr);

  DetailRows& Rows() const { return *rows_; }
  // The model rows selected, in the grid's order.
  std::vector<int> SelectedModelRows() const;
  // The key field's values of the selected rows.
  std::vector<std::int32_t> SelectedKeys(const char* key_field) const;
  // The model row under the current index; -1 with none.
  int CurrentModelRow() const;
  // Selects the row of the model row, when shown.
  void SelectModelRow(int model_row);
  void SortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
  // The captions in the client's language.
  void Retranslate();
  // What the grid shows, as its printout lists it: the captions of the columns shown, and the cell
  // texts of each row, in the grid's order.
  QStringList ShownCaptions() const;
  std::vector<QStringList> ShownRows() const;
  // The filter row over the grid's columns, made on the first call, for the grid's owner to lay
  // out above it. Its texts are read as the list pages' filter row reads them.
  FilterRow& Filter();
  // Keeps the rows that hold the filter row's texts; a text that is not a value of its column is
  // told in FilterRefused and changes nothing.
  void ApplyFilter();

 signals:
  // A double click on a row: its model row.
  void RowActivated(int model_row);
  void SelectionChanged();
  void FilterRefused(const QString& reason);

 private:
  // The columns shown, left to right.
  std::vector<int> ShownColumns() const;
  // A column given a width grows to the texts it holds (a date in the locale's long form), never
  // below that width.
  void FitGivenWidths();

  DetailRows* rows_;
  FilterRow* filter_ = nullptr;
};

// A value of the field as a cell or a printout shows it: numbers and dates in the locale's form
// (a number as NumberText shows it), Booleans as "Yes" or nothing, Null empty.
QString CellText(const data::Value& value, std::string_view field = {});

}  // namespace vex::client
