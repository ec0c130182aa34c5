/*
 * Builds the report's HTML in one growing string. Captioned values gather in a borderless table
 * that opens with the first value and closes when a heading or a table follows.
 */
#include "client/helpdesk/people/details_report.h"

namespace vex::client {

DetailsReport::DetailsReport(const QString& title) : html_("<h2>" + title.toHtmlEscaped() + "</h2>") {}

void DetailsReport::CloseValues() {
  if (values_open_) html_ += "</table>";
  values_open_ = false;
}

void DetailsReport::Value(const QString& caption, const QString& value) {
  if (!values_open_) html_ += "<table cellpadding=\"2\">";
  values_open_ = true;
  html_ += "<tr><td><b>" + caption.toHtmlEscaped() + "</b></td><td>" +
           value.toHtmlEscaped().replace('\n', "<br>") + "</td></tr>";
}

void DetailsReport::Heading(const QString& heading) {
  CloseValues();
  html_ += "<h3>" + heading.toHtmlEscaped() + "</h3>";
}

void DetailsReport::Table(const QStringList& headings, const QList<QStringList>& rows) {
  CloseValues();
  html_ += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
  for (const QString& heading : headings) html_ += "<th>" + heading.toHtmlEscaped() + "</th>";
  html_ += "</tr>";
  for (const QStringList& row : rows) {
    html_ += "<tr>";
    for (const QString& cell : row) html_ += "<td>" + cell.toHtmlEscaped() + "</td>";
    html_ += "</tr>";
  }
  html_ += "</table>";
}

// Closes an open table only in the returned copy, so later values still join the same table.
QString DetailsReport::Html() const { return values_open_ ? html_ + "</table>" : html_; }

// Returns a checked or an empty ballot-box character.
QString CheckText(bool checked) { return checked ? QStringLiteral("\u2611") : QStringLiteral("\u2610"); }

}  // namespace vex::client
