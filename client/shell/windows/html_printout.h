// A report laid out as HTML: printed or previewed as every window's report is (PrintReport), or
// printed on a given printer.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace vex::client {

// `name` names the PDF file offered when there is no printer.
void PrintHtml(QWidget* parent, const QString& html, bool preview, const QString& name);
void PrintHtmlTo(const QString& html, QPrinter& printer);

}  // namespace vex::client
