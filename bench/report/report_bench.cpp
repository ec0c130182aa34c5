// Time and peak memory of a report of N rows (about 32 rows a page: 10,000 rows are some 310
// pages) to PDF and HTML, with the page count shown (two passes), beside a bare baseline that
// draws the same four texts a row with pango and cairo, or writes them as escaped HTML.
// Peak memory is the resident high-water mark of the run alone (reset before it).
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <cairo-pdf.h>

#include <fstream>
#include <string>

#include "platform/report/html_renderer.h"
#include "platform/report/report_renderer.h"

namespace vex::report {
namespace {

// Handed to each report run as its tables; it names the one table the template's data view reads.
constexpr std::string_view kTables[] = {"qmMachines"};

// Rows are grouped by Site with a memory sum that restarts at each site. Site is i/50, so a group
// footer comes every 50 detail rows.
constexpr char kTemplate[] = R"j({
  "format": "vex-report", "version": 1, "name": "Machines",
  "dataViews": [{"name": "m", "table": "qmMachines"}],
  "section": {"dataView": "m",
    "pageHeader": {"height": 8, "components": [
      {"type": "label", "text": "Machine", "width": 60, "height": 6, "font": {"bold": true}},
      {"type": "label", "text": "Memory", "x": 120, "width": 30, "height": 6, "font": {"bold": true}}]},
    "groups": [{"name": "site", "field": "Site", "footer": {"height": 8, "components": [
      {"type": "variable", "source": "memory", "format": "#,##0", "x": 120, "width": 30, "height": 6, "align": "right"}]}}],
    "variables": [{"name": "memory", "aggregate": "sum", "field": "Memory", "reset": "site"}],
    "detail": {"height": 7.5, "components": [
      {"type": "field", "source": "MachineName", "width": 60, "height": 6},
      {"type": "field", "source": "Site", "x": 62, "width": 56, "height": 6},
      {"type": "field", "source": "Memory", "format": "#,##0", "x": 120, "width": 30, "height": 6, "align": "right"},
      {"type": "field", "source": "Audited", "format": "yyyy-mm-dd", "x": 152, "width": 40, "height": 6}]},
    "pageFooter": {"height": 6, "components": [
      {"type": "system", "source": "PageNofM", "width": 200, "height": 5, "align": "center"}]}}
})j";

struct GeneratedRows {
  // Row i is the same in every benchmark, so the engine and the bare baselines draw identical
  // texts. For example, i = 123 gives "pc-100123", "Site 2", "1147" and "2024-07-13 10:00:00".
  // Months stay within 01 to 09 and days within 10 to 19, so every date is valid.
  Row Make(long i) const {
    return {"pc-" + std::to_string(100000 + i), "Site " + std::to_string(i / 50), std::to_string(1024 + i % 4096),
            "2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + " 10:00:00"};
  }
};

// Rows made as they are read, as a database cursor hands them over.
class GeneratedSource : public DataSource {
 public:
  explicit GeneratedSource(long rows) : rows_(rows) {}
  // The query is ignored. Each Open starts a new cursor at row 0, so a second pass over the data
  // reads the same rows again.
  std::unique_ptr<RowCursor> Open(const BuiltQuery&) override {
    class Cursor : public RowCursor {
     public:
      explicit Cursor(long rows) : rows_(rows) {}
      const std::vector<Column>& Columns() const override { return columns_; }
      bool Next(Row& row) override {
        // With zero rows the first call already ends the data.
        if (next_ == rows_) return false;
        row = GeneratedRows().Make(next_++);
        return true;
      }

     private:
      long rows_, next_ = 0;
      std::vector<Column> columns_{{"MachineName", ValueKind::kText}, {"Site", ValueKind::kText},
                                   {"Memory", ValueKind::kInteger}, {"Audited", ValueKind::kDateTime}};
    };
    return std::make_unique<Cursor>(rows_);
  }

 private:
  long rows_;
};

// Writing "5" to clear_refs makes Linux reset VmHWM to the current resident size, so the next peak
// reading covers only what follows.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

template <typename Work>
void Measure(benchmark::State& state, Work work) {
  // Only the last iteration's figures are kept; with Iterations(1) there is exactly one.
  double peak = 0, bytes = 0;
  for (auto _ : state) {
    ResetPeak();
    bytes = static_cast<double>(work(state.range(0)));
    peak = PeakMegabytes();
  }
  state.counters["peak_MB"] = peak;
  state.counters["output_KB"] = bytes / 1024;
}

void Engine(benchmark::State& state, OutputKind kind) {
  // Parsed once, outside the timed loop, so parsing is in neither the time nor the peak.
  Template report = ParseTemplate(kTemplate);
  Measure(state, [&](long rows) {
    GeneratedSource source(rows);
    ReportRun run;
    run.tables = kTables;
    run.data = &source;
    std::size_t size = 0;
    // The sink only counts bytes and keeps none, so the output itself adds nothing to the peak
    // memory.
    RenderReport(report, run, kind, [&](std::string_view bytes) { size += bytes.size(); });
    return size;
  });
}

void BM_EnginePdf(benchmark::State& state) { Engine(state, OutputKind::kPdf); }
void BM_EngineHtml(benchmark::State& state) { Engine(state, OutputKind::kHtml); }

// The same texts drawn with pango and cairo directly: one layout a text, 32 rows a page.
void BM_BarePdf(benchmark::State& state) {
  Measure(state, [](long rows) {
    std::size_t size = 0;
    // Captures nothing, so it converts to the plain function pointer cairo expects; closure points
    // at size.
    auto write = [](void* closure, const unsigned char*, unsigned int length) {
      *static_cast<std::size_t*>(closure) += length;
      return CAIRO_STATUS_SUCCESS;
    };
    // 612 by 792 points, a US Letter page.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, &size, 612, 792);
    cairo_t* cr = cairo_create(surface);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 10");
    for (long i = 0; i < rows; ++i) {
      Row row = GeneratedRows().Make(i);
      double x = 18;
      for (const Cell& cell : row) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, cell->c_str(), -1);
        // 32 rows a page, 21 points apart: row 31 of a page sits at y = 691. The four texts start
        // at x = 18, 168, 318 and 468.
        cairo_move_to(cr, x, 40 + 21.0 * static_cast<double>(i % 32));
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        x += 150;
      }
      if (i % 32 == 31) cairo_show_page(cr);
    }
    // Ends the last, possibly partial, page.
    cairo_show_page(cr);
    pango_font_description_free(font);
    cairo_destroy(cr);
    // Finishing flushes the remaining PDF through the write callback, so size is complete only
    // after this call.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return size;
  });
}

// The same texts escaped into positioned HTML elements.
void BM_BareHtml(benchmark::State& state) {
  Measure(state, [](long rows) {
    std::string out;
    for (long i = 0; i < rows; ++i) {
      Row row = GeneratedRows().Make(i);
      // Every element gets the same position; only the size of the written text matters here.
      for (const Cell& cell : row) out += "<div class=\"t\" style=\"left:10.00mm;top:10.00mm\">" + EscapeHtml(*cell) + "</div>\n";
    }
    return out.size();
  });
}

// One run each at 1,000 and 10,000 rows; time and counters come from that single run.
BENCHMARK(BM_EnginePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BarePdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EngineHtml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareHtml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vex::report

BENCHMARK_MAIN();
