/*
 * Builds a report as one HTML string. The constructor writes the escaped title heading, and each
 * later call appends its own escaped markup. Consecutive Line calls share one open table, and
 * every other block calls CloseLines first to close it. Html closes a still-open table on a copy,
 * so the report can still grow. PrintHtmlReport loads the string into a document and prints or
 * previews it.
 */
#include "client/inventory/machines/html_report.h"

#include <QWidget>

#include "client/shell/windows/guarded_document.h"
#include "client/shell/windows/print_report.h"

namespace vex::client {

HtmlReport::HtmlReport(const QString& title) : html_("<h2>" + title.toHtmlEscaped() + "</h2>") {}

void HtmlReport::CloseLines() {
  // Only an open run of lines has a table to close, so a second call adds nothing.
  if (in_lines_) html_ += "</table>";
  in_lines_ = false;
}

void HtmlReport::Section(const QString& title) {
  CloseLines();
  html_ += "<h3>" + title.toHtmlEscaped() + "</h3>";
}

void HtmlReport::Subsection(const QString& title) {
  CloseLines();
  html_ += "<h4>" + title.toHtmlEscaped() + "</h4>";
}

void HtmlReport::Line(const QString& caption, const QString& value) {
  // The first line of a run opens the table, and later lines only add rows to it.
  if (!in_lines_) html_ += "<table cellspacing='2'>";
  in_lines_ = true;
  html_ += "<tr><td><b>" + caption.toHtmlEscaped() + "</b></td><td>" + value.toHtmlEscaped() + "</td></tr>";
}

void HtmlReport::Table(const QStringList& headers, const std::vector<QStringList>& rows) {
  CloseLines();
  html_ += "<table border='1' cellspacing='0' cellpadding='2'><tr>";
  for (const QString& header : headers) html_ += "<th>" + header.toHtmlEscaped() + "</th>";
  html_ += "</tr>";
  for (const QStringList& row : rows) {
    html_ += "<tr>";
    for (const QString& cell : row) html_ += "<td>" + cell.toHtmlEscaped() + "</td>";
    html_ += "</tr>";
  }
  html_ += "</table>";
}

void HtmlReport::Paragraph(const QString& text) {
  CloseLines();
  html_ += "<p>" + text.toHtmlEscaped() + "</p>";
}

// The closing tag goes on a copy, so in_lines_ stays set and further Line calls still join the
// same table.
QString HtmlReport::Html() const { return in_lines_ ? html_ + "</table>" : html_; }

void PrintHtmlReport(QWidget* parent, const QString& html, bool preview) {
  GuardedDocument report;
  report.setHtml(html);
  // With no parent window, the printout gets an empty title.
  PrintRecordReport(parent, report, preview, parent != nullptr ? parent->windowTitle() : QString());
}

}  // namespace vex::client
