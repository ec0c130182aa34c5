// The grid of a server list: its rows as the grid's layout shows them (captions, cell texts, link
// cells, bold rows, groups and previews) with a filter row above. A click on a column header orders
// the list by that column (with Ctrl it adds the column to the order), grouping by a column puts it
// first in the order, and a filter typed in the row or built in the filter builder goes to the
// server: each is one reload of the current page. The first rows the list shows size the columns
// that the user did not size by hand, as a change of language and a reset do; later loads leave the
// widths as they stand. Column layouts (which columns he sized by hand with them) and groups are
// kept per window and view.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <set>
#include <vector>

#include "client/shell/lists/grid_filter.h"
#include "client/shell/lists/server_list.h"
#include "client/shell/listviews/filter_row.h"
#include "client/shell/listviews/grid_view.h"
#include "client/shell/session/client_settings.h"

namespace vex::client {

class ListGrid : public QWidget {
  Q_OBJECT

 public:
  // The list and the layout outlive the grid.
  explicit ListGrid(ServerList& list, const GridLayout& layout = kPlainLayout, QWidget* parent = nullptr);

  GridView* View() const { return view_; }
  GridRowsModel& Rows() { return rows_; }
  ServerList& List() const { return list_; }
  QLineEdit* FilterBox(const QString& field) const;
  const std::vector<SortColumn>& SortColumns() const { return sort_; }
  const std::vector<SortColumn>& GroupColumns() const { return groups_; }

  // The builder's part of the filter; the filter row's conditions are added to it.
  const FilterNode& BuiltFilter() const { return built_; }
  void SetBuiltFilter(FilterNode filter);
  // The whole filter: the built one and the row's conditions, all to hold.
  FilterNode Filter() const;
  // Hands the filter to the list and reloads; a condition that cannot be sent is told in
  // FilterRefused and nothing is sent.
  void ApplyFilter();
  // Empties the filter row and the built filter, and the list's next load asks without them
  // (another user logged on); nothing reloads.
  void ClearFilter();
  // A header click: alone or added to the order (Ctrl).
  void SortBy(const QString& field, bool add);
  // Groups the rows by the field too (the innermost group), or by nothing; each reloads.
  void GroupBy(const QString& field);
  void Ungroup();
  // Gives the list the order of the groups and sort columns (which reloads it when that differs).
  void ApplyOrder();
  // Shows or hides the columns of these fields, as a folder does: when any changed, the columns
  // not sized by hand are fitted to their captions and the rows loaded now, and the column given
  // the spare width is chosen again.
  void SetColumnsShown(const std::vector<std::pair<std::string, bool>>& columns);
  // Opens the filter builder on the built filter; applies what it gives.
  void EditFilter();
  void ChooseFields();

  // The list rows selected, in the list's order; the row under the viewport point, -1 for none.
  std::vector<int> SelectedRows() const;
  int RowAt(const QPoint& viewport_point) const;

  void SaveLayout(ClientSettings& settings, const QString& window, const QString& view) const;
  // Applied now, or once the list's fields are known; the layout the grid had before is its default.
  void RestoreLayout(const ClientSettings& settings, const QString& window, const QString& view);
  // Forgets every stored grid layout and puts each open grid back to its default.
  static void ResetAllLayouts(ClientSettings& settings);

  static const GridLayout kPlainLayout;

 signals:
  // A double click on a row: the row under the mouse pointer (never after its link opened).
  void RowActivated(int row);
  // A click on a link cell.
  void LinkClicked(int row, const QString& field);
  void FilterRefused(const QString& reason);
  // The rows were loaded again: an order or filter change, or a refresh from anywhere (a list
  // speaker after a save elsewhere).
  void Reloaded();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The texts of the bar that says a built filter holds, in the language.
  void ShowBuiltBarTexts();
  void SetUpColumns();
  // Each column shown but those sized by hand to its caption and texts (up to a limit), then the
  // spare width filled.
  void FitColumns();
  // The shown column to its caption and texts (up to a limit), unless the user sized it.
  void FitColumn(int column);
  // The column's caption and texts, up to a limit.
  int FittedWidth(int column) const;
  // The column's caption and texts whole.
  int WholeWidth(int column) const;
  // The width of the column's record texts when it was last fitted.
  int ContentWidth(int column) const;
  // The least that shows the column's caption whole, its sort arrow only where the rows are
  // ordered by it.
  int CaptionWidth(int column) const;
  void ChooseWideColumn();
  // The wide column given the room the other shown columns leave, down to a least width, the others
  // giving back what they hold beyond their captions before its texts are cut; a column just
  // sized by hand keeps its width.
  void FillWidth(int sized_by_hand = -1);
  // The header's state put back, its widths kept as the columns' own.
  void RestoreColumns(const QByteArray& state);
  // A column's own width (fitted, kept or chosen by hand); it shows less where room is short.
  void KeepNaturalWidth(int column, int width);
  int NaturalWidth(int column) const;
  void RebuildFilterRow();
  void ShowSortIndicator();
  void ShowGroups();
  void CellClicked(const QModelIndex& index);
  void HeaderMenu(const QPoint& point);
  // Back to the columns and groups the grid had before any kept layout.
  void ResetLayout();

  ServerList& list_;
  const GridLayout& layout_;
  GridRowsModel rows_;
  GridView* view_;
  FilterRow* filter_row_;
  QWidget* built_bar_;  // shown while a built filter holds
  std::vector<SortColumn> sort_;
  std::vector<SortColumn> groups_;
  FilterNode built_ = FilterNode::Group(FilterJoin::kAnd);
  int columns_set_up_ = -1;  // the field count the columns were set up for
  int wide_column_ = -1;     // the text column that takes the spare width
  std::set<QString> sized_by_hand_;  // the fields of the columns the user sized, kept with the layout
  std::vector<int> natural_;  // each column's own width, 0 for none kept
  // Each column's record texts' width when it was last fitted: the grid lays its columns out by
  // them until the next fit, whatever rows a filter, a sort or a refresh brought since.
  std::vector<int> content_;
  // The columns were fitted to the first rows the list showed.
  bool fitted_to_rows_ = false;
  bool filling_ = false;     // the grid itself sizes columns: no fill for each
  QByteArray stored_columns_;
  QByteArray default_columns_;
  bool link_opened_ = false;  // the last click opened a link: its double click opens nothing
  bool in_click_ = false;
};

}  // namespace vex::client
