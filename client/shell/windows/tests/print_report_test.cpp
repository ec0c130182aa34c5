// Printouts as a user without a printer gets them, as PDF files read back page by page.
#include "client/shell/windows/print_report.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

#include "client/shell/windows/tests/printed_text.h"

namespace vex::client::testing {
namespace {

// The printout's pages, blank ones after the last left out.
QStringList PrintedPages(const QString& pdf, const std::function<void()>& print) {
  QAction command;
  QObject::connect(&command, &QAction::triggered, print);
  QStringList pages = PrintedText(command, pdf).split('\f');
  while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The document ended with the line a printout ends with, as a list's printout ends.
void EndWithPrintedNote(QTextDocument& document) {
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  end.insertBlock();
  end.insertHtml(PrintedNote());
}

// A record of rows as high as the line a printout ends with.
QString Rows(int count) {
  QString html = "<h2>Record</h2>";
  for (int row = 1; row <= count; ++row) html += QString("<p><small>Row %1</small></p>").arg(row);
  return html;
}

// A record whose rows fill its first page exactly: a printout of it with its "Printed" line after
// them, as a list's is, ends with a page holding that line alone; the record's own printout takes
// its last row over to that page with it.
TEST(PrintReportTest, ARecordsPrintedLineKeepsTheContentBeforeIt) {
  const QTemporaryDir folder;
  const QString pdf = folder.filePath("record.pdf");
  QTextDocument probe;
  probe.setHtml(Rows(200));
  const QStringList probed = PrintedPages(pdf, [&] { PrintReport(nullptr, probe, false, "probe"); });
  ASSERT_GT(probed.size(), 1);
  const int fit = static_cast<int>(probed.front().count("Row "));
  ASSERT_GT(fit, 1);

  QTextDocument alone;
  alone.setHtml(Rows(fit));
  EndWithPrintedNote(alone);
  const QStringList plain = PrintedPages(pdf, [&] { PrintReport(nullptr, alone, false, "alone"); });
  ASSERT_EQ(plain.size(), 2) << plain.join("\n--\n").toStdString();
  ASSERT_FALSE(plain.back().contains("Row ")) << "the line stands alone: " << plain.back().toStdString();

  QTextDocument record;
  record.setHtml(Rows(fit));
  const QStringList kept = PrintedPages(pdf, [&] { PrintRecordReport(nullptr, record, false, "record"); });
  ASSERT_FALSE(kept.isEmpty());
  EXPECT_TRUE(kept.back().contains("Printed")) << kept.back().toStdString();
  EXPECT_TRUE(kept.back().contains(QString("Row %1").arg(fit))) << kept.back().toStdString();
  EXPECT_TRUE(kept.front().contains("Row 1"));
}

// A record ending as an item window's report does, with a table of caption and value lines whose
// last value is empty (a machine's Warranty Details), on a second page. Where its Printed line
// fits after the lines, the printout keeps the pages the plain one has; where the line would stand
// alone, the last line goes over with it.
TEST(PrintReportTest, ARecordEndingWithATableOfLinesAddsNoPageWhereItsPrintedLineFits) {
  const QTemporaryDir folder;
  const QString pdf = folder.filePath("lines.pdf");
  const auto lines = [](int count) {
    QString html = "<h2>Record</h2><table cellspacing='2'>";
    for (int line = 1; line <= count; ++line) html += QString("<tr><td><b>Field %1</b></td><td></td></tr>").arg(line);
    return html + "</table>";
  };
  QTextDocument probe;
  probe.setHtml(lines(300));
  const QStringList probed = PrintedPages(pdf, [&] { PrintReport(nullptr, probe, false, "probe"); });
  ASSERT_GT(probed.size(), 2);
  const int fit = static_cast<int>(probed.front().count("Field "));
  const int next = static_cast<int>(probed[1].count("Field "));
  ASSERT_GT(fit, 10);
  for (const int count : {fit + 5, fit + next - 1, fit + next}) {
    QTextDocument plain;
    plain.setHtml(lines(count));
    EndWithPrintedNote(plain);
    const QStringList unkept = PrintedPages(pdf, [&] { PrintReport(nullptr, plain, false, "plain"); });
    const bool alone = !unkept.back().contains("Field ");
    EXPECT_EQ(alone, count == fit + next) << count << " lines";
    QTextDocument record;
    record.setHtml(lines(count));
    const QStringList kept = PrintedPages(pdf, [&] { PrintRecordReport(nullptr, record, false, "record"); });
    EXPECT_EQ(kept.size(), unkept.size()) << count << " lines:\n" << kept.join("\n--\n").toStdString();
    EXPECT_TRUE(kept.back().contains("Printed")) << count << " lines";
    EXPECT_TRUE(kept.back().contains(QString("Field %1").arg(count))) << count << " lines";
    if (alone) {
      EXPECT_FALSE(kept.back().contains(QString("Field %1").arg(count - 1))) << count << " lines: only the last goes over";
    }
  }
}

}  // namespace
}  // namespace vex::client::testing
