/*
 * Prints a template once to the chosen renderer, first running a counting pass when the template
 * shows the page count. Each pass gets its own script engine, so script state from counting does
 * not carry into the printed pass; the text shaper is shared by both.
 */
#include "platform/report/report_renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/report/band_printer.h"
#include "platform/report/html_renderer.h"

namespace vex::report {

namespace {

class PageCounter : public PageSink {
 public:
  void Begin(const PageSetup&, const std::string&, int) override {}
  void Write(const Page&) override { ++pages; }
  void End() override {}
  int pages = 0;
};

}  // namespace

void RenderReport(const Template& report, const ReportRun& run, OutputKind kind, const OutputWriter& writer) {
  TextShaper shaper;
  int page_count = 0;
  if (report.UsesPageCount()) {
    ScriptEngine scripts(run.limits, run.functions);
    PageCounter counter;
    // The counting pass is told the page count is 0, and the number of pages it writes becomes the
    // real pass's count.
    BandPrinter(report, run, scripts, shaper, counter, 0).Run();
    page_count = counter.pages;
  }
  ScriptEngine scripts(run.limits, run.functions);
  std::unique_ptr<PageSink> sink;
  if (kind == OutputKind::kPdf) sink = std::make_unique<PdfRenderer>(shaper, writer);
  else sink = std::make_unique<HtmlRenderer>(writer);
  BandPrinter(report, run, scripts, shaper, *sink, page_count).Run();
}

}  // namespace vex::report
