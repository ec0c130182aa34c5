// The grid of a server list: a table view over the list's model with a filter row above it. A
// click on a column header orders the list by that column (with Ctrl it adds the column to the
// order) and a filter typed in the row or built in the filter builder goes to the server: each is
// one reload of the current page. Column layouts are kept per window and view.
#pragma once

#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <vector>

#include "client/shell/lists/grid_filter.h"
#include "client/shell/lists/server_list.h"

namespace vex::client {

class ListGrid : public QWidget {
  Q_OBJECT

 public:
  // The list outlives the grid.
  explicit ListGrid(ServerList& list, QWidget* parent = nullptr);

  QTableView* View() const { return view_; }
  QLineEdit* FilterBox(const QString& field) const;
  const std::vector<SortColumn>& SortColumns() const { return sort_; }

  // The builder's part of the filter; the filter row's conditions are added to it.
  const FilterNode& BuiltFilter() const { return built_; }
  void SetBuiltFilter(FilterNode filter);
  // The whole filter: the built one and the row's conditions, all to hold.
  FilterNode Filter() const;
  // Hands the filter to the list and reloads; a condition that cannot be sent is told in
  // FilterRefused and nothing is sent.
  void ApplyFilter();
  // A header click: alone or added to the order (Ctrl).
  void SortBy(const QString& field, bool add);
  // Opens the filter builder on the built filter; applies what it gives.
  void EditFilter();

  void SaveLayout(ClientSettings& settings, const QString& window, const QString& view) const;
  // Takes the stored layout; the layout the grid had before its first restore is its default.
  void RestoreLayout(const ClientSettings& settings, const QString& window, const QString& view);
  // Forgets every stored grid layout and puts each open grid back to its default.
  static void ResetAllLayouts(ClientSettings& settings);

 signals:
  // A double click on a row: the row under the mouse pointer.
  void RowActivated(int row);
  void FilterRefused(const QString& reason);
  // The list was reloaded by an order or filter change.
  void Reloaded();

 private:
  void RebuildFilterRow();
  void PlaceFilterBoxes();
  void ShowSortIndicator();

  ServerList& list_;
  QTableView* view_;
  QWidget* filter_row_;
  std::vector<QLineEdit*> filter_boxes_;
  std::vector<SortColumn> sort_;
  QByteArray default_layout_;
  FilterNode built_ = FilterNode::Group(FilterJoin::kAnd);
};

// A typed filter-row text as a condition on the field: texts match anywhere ("LIKE %text%"),
// numbers, Booleans and dates must equal it. None for a blank text; raises FilterInputError for
// a text that is not of the field's type.
std::optional<FilterNode> FilterRowCondition(const data::FieldDef& field, const QString& text);
// A value typed for a field, as the filter sends it; raises FilterInputError when it does not fit.
lib::Variant TypedFilterValue(data::FieldType type, const QString& text);

}  // namespace vex::client
