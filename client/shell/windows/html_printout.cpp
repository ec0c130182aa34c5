/*
 * Lays HTML out in a temporary QTextDocument and prints it, either through PrintReport's preview
 * or PDF path or straight to a printer the caller has set up.
 */
#include "client/shell/windows/html_printout.h"

#include <QPrinter>
#include <QTextDocument>

#include "client/shell/windows/print_report.h"

namespace vex::client {

void PrintHtml(QWidget* parent, const QString& html, bool preview, const QString& name) {
  QTextDocument report;
  report.setHtml(html);
  PrintReport(parent, report, preview, name);
}

void PrintHtmlTo(const QString& html, QPrinter& printer) {
  QTextDocument report;
  report.setHtml(html);
  report.print(&printer);
}

}  // namespace vex::client
