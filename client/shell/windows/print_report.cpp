#include "client/shell/windows/print_report.h"

#include <QAbstractTextDocumentLayout>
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
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <optional>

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

// The last block before `block` that shows text.
QTextBlock ContentBefore(const QTextBlock& block) {
  QTextBlock content = block.previous();
  while (content.isValid() && content.text().trimmed().isEmpty()) content = content.previous();
  return content;
}

// Whether the report's last line would stand alone on the printer's last page. Measured on a copy
// laid out as QTextDocument::print lays out an unpaginated document: the printer's page, margins
// of 2 cm at the screen's resolution, which the layout scales to the printer's.
bool LastLineAlone(const QTextDocument& report, QPrinter& printer) {
  const std::unique_ptr<QTextDocument> laid(report.clone());
  laid->documentLayout()->setPaintDevice(&printer);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal margin = static_cast<int>(2 / 2.54 * (screen != nullptr ? screen->logicalDotsPerInchY() : 96));
  QTextFrameFormat frame = laid->rootFrame()->frameFormat();
  frame.setMargin(margin);
  laid->rootFrame()->setFrameFormat(frame);
  laid->setPageSize(QSizeF(printer.width(), printer.height()));
  const QTextBlock last = laid->lastBlock();
  const QTextBlock content = ContentBefore(last);
  if (!content.isValid()) return false;
  // The page a line of the block stands on: the layout moves a line that would cross the foot of a
  // page to the next one, within its block, whose own position stays where it began. A block's
  // layout stands where its frame or table cell puts it: its bounding rectangle is the document's.
  const auto page = [&](const QTextBlock& block, bool last_line) {
    const QTextLayout* lines = block.layout();
    qreal top = laid->documentLayout()->blockBoundingRect(block).top();
    if (lines->lineCount() > 0) top += lines->lineAt(last_line ? lines->lineCount() - 1 : 0).position().y();
    return std::floor(top / laid->pageSize().height());
  };
  return page(last, false) > page(content, true);
}

// Prints the report; with `keep_last_line` its last line never stands alone on a page: where it
// would, the block before it (a paragraph, or a table's last row) goes over to that page with it.
void PrintOn(QTextDocument& report, QPrinter& printer, bool keep_last_line) {
  const QTextBlock content = ContentBefore(report.lastBlock());
  std::optional<QTextBlockFormat> before;
  if (keep_last_line && content.isValid() && LastLineAlone(report, printer)) {
    before = content.blockFormat();
    QTextBlockFormat moved = *before;
    moved.setPageBreakPolicy(moved.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(content).setBlockFormat(moved);
  }
  report.print(&printer);
  if (before) QTextCursor(content).setBlockFormat(*before);
}

void SaveAsPdf(QWidget* parent, QTextDocument& report, const QString& name, bool keep_last_line) {
  const QString file =
      QFileDialog::getSaveFileName(parent, Text("PrintReport", "Save as PDF"), QDir::home().filePath(name + ".pdf"),
                                   Text("PrintReport", "PDF files (*.pdf)"));
  if (file.isEmpty()) return;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  PrintOn(report, printer, keep_last_line);
}

void Print(QWidget* parent, QTextDocument& report, bool preview, const QString& name, bool keep_last_line) {
  if (!preview && QPrinterInfo::availablePrinterNames().isEmpty()) {
    switch (AskWithoutPrinter(parent)) {
      case NoPrinterChoice::kPreview:
        preview = true;
        break;
      case NoPrinterChoice::kPdf:
        SaveAsPdf(parent, report, name, keep_last_line);
        return;
      case NoPrinterChoice::kNothing:
        return;
    }
  }
  QPrinter printer;
  if (!preview) {
    PrintOn(report, printer, keep_last_line);
    return;
  }
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&report, keep_last_line](QPrinter* target) { PrintOn(report, *target, keep_last_line); });
  dialog.exec();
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
  Print(parent, report, preview, name, false);
}

void PrintRecordReport(QWidget* parent, QTextDocument& report, bool preview, const QString& name) {
  QTextCursor end(&report);
  end.movePosition(QTextCursor::End);
  end.insertBlock();
  end.insertHtml(PrintedNote());
  Print(parent, report, preview, name, true);
}

}  // namespace vex::client
