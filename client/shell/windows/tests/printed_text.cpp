/*
 * Prints through a command's PDF path by answering its two modal windows in turn, reads the file
 * back as laid-out text with pdftotext, and finds a printout's last line apart from page numbers.
 */
#include "client/shell/windows/tests/printed_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>

#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {

QString PrintedText(QAction& print, const QString& pdf) {
  // The earlier file is removed first, so a print that writes nothing cannot be read back as the
  // last printout.
  QFile::remove(pdf);
  ModalAnswers answers;
  // Answers go in order: the first modal window gets its PDF button clicked, and the second, a
  // file dialog, is given the path and accepted.
  answers.Then([](QWidget* box) { Click(box, "btnPdf"); }).Then([&](QWidget* dialog) {
    Type(dialog, "fileNameEdit", pdf);
    QMetaObject::invokeMethod(qobject_cast<QFileDialog*>(dialog), "accept");
  });
  print.trigger();
  // Zero means both answers were used, so both windows appeared.
  EXPECT_EQ(answers.Pending(), 0u);
  QProcess text;
  text.start("pdftotext", {"-layout", pdf, "-"});
  EXPECT_TRUE(text.waitForFinished(30000));
  return QString::fromUtf8(text.readAllStandardOutput());
}

QString LastLine(const QString& printed) {
  // A trimmed line of digits alone counts as a page number and is skipped: "3" is passed over,
  // "Printed 3" is kept.
  static const QRegularExpression page_number("^\\d+$");
  QString last;
  for (const QString& line : printed.split('\n')) {
    const QString text = line.trimmed();
    if (!text.isEmpty() && !page_number.match(text).hasMatch()) last = text;
  }
  return last;
}

}  // namespace vex::client::testing
