#include "client/shell/windows/print_report.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "client/shell/session/prompts.h"

namespace vex::client {
namespace {

enum class NoPrinterChoice { kPreview, kPdf, kNothing };

NoPrinterChoice AskWithoutPrinter(QWidget* parent) {
  QMessageBox box(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                  Text("PrintReport",
                       "No printer is set up on this computer. You can preview the report, or save it as a PDF file."),
                  QMessageBox::NoButton, parent);
  box.setObjectName("boxNoPrinter");
  QPushButton* preview = box.addButton(Text("PrintReport", "Preview"), QMessageBox::AcceptRole);
  preview->setObjectName("btnPreview");
  QPushButton* pdf = box.addButton(Text("PrintReport", "Save as PDF..."), QMessageBox::AcceptRole);
  pdf->setObjectName("btnPdf");
  box.addButton(QMessageBox::Cancel)->setObjectName("btnCancel");
  box.setDefaultButton(preview);
  box.exec();
  if (box.clickedButton() == preview) return NoPrinterChoice::kPreview;
  if (box.clickedButton() == pdf) return NoPrinterChoice::kPdf;
  return NoPrinterChoice::kNothing;
}

void SaveAsPdf(QWidget* parent, QTextDocument& report, const QString& name) {
  const QString file =
      QFileDialog::getSaveFileName(parent, Text("PrintReport", "Save as PDF"), QDir::home().filePath(name + ".pdf"),
                                   Text("PrintReport", "PDF files (*.pdf)"));
  if (file.isEmpty()) return;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  report.print(&printer);
}

}  // namespace

QString PrintedNote() {
  return "<p><small>" +
         Text("PrintReport", "Printed %1")
             .arg(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat))
             .toHtmlEscaped() +
         "</small></p>";
}

void PrintReport(QWidget* parent, QTextDocument& report, bool preview, const QString& name) {
  if (!preview && QPrinterInfo::availablePrinterNames().isEmpty()) {
    switch (AskWithoutPrinter(parent)) {
      case NoPrinterChoice::kPreview:
        preview = true;
        break;
      case NoPrinterChoice::kPdf:
        SaveAsPdf(parent, report, name);
        return;
      case NoPrinterChoice::kNothing:
        return;
    }
  }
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

void PrintRecordReport(QWidget* parent, QTextDocument& report, bool preview, const QString& name) {
  QTextCursor end(&report);
  end.movePosition(QTextCursor::End);
  end.insertBlock();
  end.insertHtml(PrintedNote());
  PrintReport(parent, report, preview, name);
}

}  // namespace vex::client
