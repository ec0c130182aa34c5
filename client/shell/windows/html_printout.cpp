#include "client/shell/windows/html_printout.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace vex::client {

void PrintHtmlTo(const QString& html, QPrinter& printer) {
  QTextDocument report;
  report.setHtml(html);
  report.print(&printer);
}

void PrintHtml(const QString& html, Prompts& prompts) {
  QPrinter printer;
  if (!printer.isValid()) {
    prompts.ShowMessage(Text("Printout", "There is no printer to print to."));
    return;
  }
  printer.setCopyCount(1);
  printer.setCollateCopies(true);
  printer.setPrintRange(QPrinter::AllPages);
  PrintHtmlTo(html, printer);
}

void PreviewHtml(const QString& html, QWidget* parent) {
  QTextDocument report;
  report.setHtml(html);
  QPrinter printer;
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter* target) { report.print(target); });
  dialog.exec();
}

}  // namespace vex::client
