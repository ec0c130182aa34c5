// Printing a report laid out as HTML: Print sends every page, one copy, to the default printer
// without a dialog; Preview shows the preview window modally.
#pragma once

#include <QString>

#include "client/shell/session/prompts.h"

class QPrinter;
class QWidget;

namespace vex::client {

// Without a printer the user is told and nothing prints.
void PrintHtml(const QString& html, Prompts& prompts);
void PreviewHtml(const QString& html, QWidget* parent);
void PrintHtmlTo(const QString& html, QPrinter& printer);

}  // namespace vex::client
