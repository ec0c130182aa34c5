/*
 * Builds the HTML handed to printing for a grid. The table's columns are the header's visible
 * sections in their on-screen order. The rows come from walking the grid's row model, with group
 * rows as bold full-width lines above their members.
 */
#include "client/shell/pages/grid_report.h"

#include <QHeaderView>

#include "client/shell/listviews/list_grid.h"
#include "client/shell/windows/print_report.h"

namespace vex::client {
namespace {

// Recurses into each group row's children; every cell's text is HTML-escaped.
void AddRows(const GridRowsModel& rows, const QModelIndex& parent, const std::vector<int>& columns, QString& html) {
  for (int row = 0; row < rows.rowCount(parent); ++row) {
    const QModelIndex index = rows.index(row, 0, parent);
    if (rows.IsGroup(index)) {
      html += QString("<tr><td colspan=\"%1\"><b>%2</b></td></tr>").arg(columns.size()).arg(rows.CellText(index).toHtmlEscaped());
      AddRows(rows, index, columns, html);
      continue;
    }
    html += "<tr>";
    for (int column : columns) html += "<td>" + rows.CellText(index.siblingAtColumn(column)).toHtmlEscaped() + "</td>";
    html += "</tr>";
  }
}

}  // namespace

QString GridReport(const QString& title, const ListGrid& grid) {
  const GridRowsModel& rows = const_cast<ListGrid&>(grid).Rows();
  const QHeaderView* header = grid.View()->header();
  std::vector<int> columns;
  // Maps visual order to logical columns and skips hidden ones: if the user dragged column 2 to
  // the front, columns becomes {2, 0, 1}.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical)) columns.push_back(logical);
  }
  QString html = "<html><body><h2>" + title.toHtmlEscaped() + "</h2>";
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>";
  for (int column : columns) html += "<th align=\"left\">" + rows.Caption(column).toHtmlEscaped() + "</th>";
  html += "</tr>";
  AddRows(rows, {}, columns, html);
  html += "</table>" + PrintedNote() + "</body></html>";
  return html;
}

}  // namespace vex::client
