// Printing a window's report (HTML): to the default printer, or as a preview. On a computer
// without a printer the user is told so and may preview the report or save it as a PDF file.
#pragma once

#include <QString>

class QTextDocument;
class QWidget;

namespace vex::client {

void PrintReport(QWidget* parent, QTextDocument& report, bool preview, const QString& name);

// The line a printout ends with, list and record printouts alike: when it was printed (HTML).
QString PrintedNote();

// A record's report printed as PrintReport does, ending with the PrintedNote line, which is kept
// on its page with the content before it: every record window and item window prints through this.
void PrintRecordReport(QWidget* parent, QTextDocument& report, bool preview, const QString& name);

}  // namespace vex::client
