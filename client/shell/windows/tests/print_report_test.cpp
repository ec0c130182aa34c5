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
  QTextCursor end(&alone);
  end.movePosition(QTextCursor::End);
  end.insertBlock();
  end.insertHtml(PrintedNote());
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

}  // namespace
}  // namespace vex::client::testing
