/*
 * Builds the report HTML by appending to one string: the constructor opens a two-column table,
 * Group and Value add rows to it, and Html closes whichever table is open last.
 */
#include "client/helpdesk/admin/record_report.h"

namespace vex::client {

RecordReport::RecordReport(const QString& title) : html_("<h2>" + title.toHtmlEscaped() + "</h2><table>") {}

void RecordReport::Group(const QString& heading) {
  html_ += "<tr><td colspan=\"2\"><h3>" + heading.toHtmlEscaped() + "</h3></td></tr>";
}

void RecordReport::Value(const QString& caption, const QString& value) {
  html_ += "<tr><td><b>" + caption.toHtmlEscaped() + "</b></td><td>" + value.toHtmlEscaped().replace('\n', "<br>") +
           "</td></tr>";
}

void RecordReport::Table(const QStringList& headings, const QList<QStringList>& rows) {
  // Closes the captioned-value table and opens a bordered one; its closing tag comes from Html.
  html_ += "</table><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
  for (const QString& heading : headings) html_ += "<th>" + heading.toHtmlEscaped() + "</th>";
  html_ += "</tr>";
  for (const QStringList& row : rows) {
    html_ += "<tr>";
    for (const QString& cell : row) html_ += "<td>" + cell.toHtmlEscaped() + "</td>";
    html_ += "</tr>";
  }
}

}  // namespace vex::client
