// The printed report of an item window: a title, then sections of caption and value lines and
// tables, as HTML for a text document; printed or previewed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace vex::client {

class HtmlReport {
 public:
  explicit HtmlReport(const QString& title);

  void Section(const QString& title);
  // A block of a section (one row of a sub-report) under its own title.
  void Subsection(const QString& title);
  void Line(const QString& caption, const QString& value);
  void Table(const QStringList& headers, const std::vector<QStringList>& rows);
  // A paragraph of text.
  void Paragraph(const QString& text);

  QString Html() const;

 private:
  void CloseLines();

  QString html_;
  bool in_lines_ = false;
};

// Prints the report, or shows it in the print preview; it ends as every record printout does.
void PrintHtmlReport(QWidget* parent, const QString& html, bool preview);

}  // namespace vex::client
