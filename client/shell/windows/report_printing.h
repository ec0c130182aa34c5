// A window's report document sent to the default printer, or shown in the print preview.
#pragma once

class QTextDocument;
class QWidget;

namespace vex::client {

void PrintOrPreview(QTextDocument& report, bool preview, QWidget* parent);

}  // namespace vex::client
