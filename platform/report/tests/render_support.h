// Running a template over rows in memory and reading its output back as a reader would: the
// words pdftotext finds on each page, and the pages of the HTML document.
#pragma once

#include <string>
#include <vector>

#include "platform/report/report_renderer.h"

namespace vex::report::testing {

// The run the tests render with: the table qmMachines, the clock at 2026-03-01 09:30.
ReportRun TestRun(DataSource& data);
std::string Render(const Template& report, DataSource& data, OutputKind kind);

// The text pdftotext reads from each page of the PDF, in reading order.
std::vector<std::string> PdfPageTexts(const std::string& pdf);
// The words of a text, split at white space.
std::vector<std::string> Words(const std::string& text);
// The texts of the HTML document's elements, in document order (a line break as a blank).
std::vector<std::string> HtmlTexts(const std::string& html);
// The words of the HTML document's texts, in document order (a line break separates too).
std::vector<std::string> HtmlWords(const std::string& html);
// Each page's part of the HTML document.
std::vector<std::string> HtmlPages(const std::string& html);
// Where the element that shows exactly `text` starts on its HTML page, in millimetres from the
// top; -1 when no element shows it.
double HtmlTop(const std::string& page, const std::string& text);

}  // namespace vex::report::testing
