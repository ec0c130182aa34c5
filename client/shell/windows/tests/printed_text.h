// A printout as a user without a printer gets it: the print command's question answered with
// "Save as PDF...", the file dialog given the file, and the PDF read back as text (pdftotext).
#pragma once

#include <QString>

class QAction;

namespace vex::client::testing {

// Triggers the print command and answers its two windows; the file's text, laid out as printed.
QString PrintedText(QAction& print, const QString& pdf);
// The last line of a printout's text, its page numbers left out; without its blanks.
QString LastLine(const QString& printed);

}  // namespace vex::client::testing
