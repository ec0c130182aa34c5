/*
 * Prints the report straight to a default printer, or opens a modal preview dialog that paints the
 * report into whichever printer the dialog passes on each paint request.
 */
#include "client/shell/windows/report_printing.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace vex::client {

void PrintOrPreview(QTextDocument& report, bool preview, QWidget* parent) {
  QPrinter printer;
  if (!preview) {
    report.print(&printer);
    return;
  }
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&report](QPrinter* target) { report.print(target); });
  dialog.exec();
}

}  // namespace vex::client
