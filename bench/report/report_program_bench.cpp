// Peak memory of the report program (vexreport) as the server runs it: a report of 10,000 and of
// 100,000 machines read from PostgreSQL (about 32 rows a page, groups with totals, the page
// count shown, so the rows are read twice) to PDF and to HTML, written to its output file as
// pages are made. Beside it a bare baseline in a process of its own reads the same rows through a
// libpq cursor and draws the same four texts a row with pango and cairo into a PDF file, or
// writes them as escaped HTML into a file. Each run is a new process; peak_MB is its resident
// high-water mark (wait4). Run under scripts/with-postgres, Release build.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <libpq-fe.h>
#include <pango/pangocairo.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/report/html_renderer.h"
#include "server/schema/tests/test_database.h"
#include "server/service/reports/worker/report_job.h"

namespace vex::service {
namespace {

constexpr int kMachines = 100'000;

constexpr char kTemplate[] = R"j({
  "format": "vex-report", "version": 1, "name": "Machines",
  "dataViews": [{"name": "m", "table": "qmMachines", "fields": ["MachineName", "Make", "TotalPhysicalMemory", "LastAudited"],
    "orderBy": [{"field": "Make"}, {"field": "MachineName"}],
    "criteria": [{"field": "Id", "dataType": 4, "operator": 3, "value": "ROWS"}]}],
  "section": {"dataView": "m",
    "pageHeader": {"height": 8, "components": [
      {"type": "label", "text": "Machine", "width": 60, "height": 6, "font": {"bold": true}},
      {"type": "label", "text": "Memory", "x": 120, "width": 30, "height": 6, "font": {"bold": true}}]},
    "groups": [{"name": "site", "field": "Make", "footer": {"height": 8, "components": [
      {"type": "variable", "source": "memory", "format": "#,##0", "x": 120, "width": 30, "height": 6, "align": "right"}]}}],
    "variables": [{"name": "memory", "aggregate": "sum", "field": "TotalPhysicalMemory", "reset": "site"}],
    "detail": {"height": 7.5, "components": [
      {"type": "field", "source": "MachineName", "width": 60, "height": 6},
      {"type": "field", "source": "Make", "x": 62, "width": 56, "height": 6},
      {"type": "field", "source": "TotalPhysicalMemory", "format": "#,##0", "x": 120, "width": 30, "height": 6, "align": "right"},
      {"type": "field", "source": "LastAudited", "format": "yyyy-mm-dd", "x": 152, "width": 40, "height": 6}]},
    "pageFooter": {"height": 6, "components": [
      {"type": "system", "source": "PageNofM", "width": 200, "height": 5, "align": "center"}]}}
})j";

constexpr char kRowsSql[] =
    "SELECT MachineName, Make, TotalPhysicalMemory, to_char(LastAudited, 'YYYY-MM-DD') FROM qmMachines "
    "WHERE Id <= $1 ORDER BY Make, MachineName";

// The machines, made once per process; the database goes when the process ends.
struct Scene {
  Scene() {
    database.Db().ExecuteBatch(
        "INSERT INTO qmMachines (MachineName, Make, TotalPhysicalMemory, LastAudited) "
        "SELECT 'pc-' || (100000 + n), 'Site ' || lpad((n / 50)::text, 4, '0'), 1024 + n % 4096, "
        "timestamp '2024-01-10 10:00' + n * interval '1 minute' FROM generate_series(0, " +
        std::to_string(kMachines - 1) + ") AS n; ANALYZE qmMachines");
    const data::ConnectionSettings& settings = database.Db().Settings();
    login = {std::getenv("PGHOST") + std::string(":") + std::getenv("PGPORT"), settings.dbname, std::getenv("PGUSER"), ""};
  }
  schema::testing::TestDatabase database;
  data::DatabaseLogin login;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// The output file of every run, named once by the benchmark's own process.
const std::string& Output() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vex-report-bench-" + std::to_string(::getpid()))).string();
  return path;
}

// A child process running `work`.
template <typename Work>
pid_t Start(Work work) {
  pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  return child;
}

// The child's peak resident memory in megabytes, once it ended.
double PeakOf(pid_t child) {
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the measured process failed");
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Measure(benchmark::State& state, const std::function<double()>& run) {
  TheScene();
  double peak = 0;
  for (auto _ : state) peak = run();
  state.counters["peak_MB"] = peak;
  state.counters["output_MB"] = static_cast<double>(std::filesystem::file_size(Output())) / (1 << 20);
  std::filesystem::remove(Output());
}

// vexreport, started as the server starts it: with its parent's id, the job written to its
// descriptor 3, the outcome read back.
void Program(benchmark::State& state, ReportJobKind kind) {
  Measure(state, [&] {
    std::string text = kTemplate;
    text.replace(text.find("ROWS"), 4, std::to_string(state.range(0)));
    ReportJob job;
    job.kind = kind;
    job.template_text.assign(text.begin(), text.end());
    job.login = TheScene().login;
    job.output_path = Output();
    job.output_limit = std::int64_t{1} << 32;
    std::ofstream(job.output_path).close();
    int sockets[2];
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets);
    const std::string parent = std::to_string(::getpid());
    pid_t program = Start([&] {
      ::dup2(sockets[1], 3);
      ::execl(VEX_REPORT_PROGRAM, VEX_REPORT_PROGRAM, parent.c_str(), nullptr);
      ::_exit(127);
    });
    ::close(sockets[1]);
    rpc::Bytes bytes = EncodeJob(job);
    for (std::size_t sent = 0; sent < bytes.size();) sent += static_cast<std::size_t>(::write(sockets[0], bytes.data() + sent, bytes.size() - sent));
    ::shutdown(sockets[0], SHUT_WR);
    rpc::Bytes answer;
    std::uint8_t buffer[4096];
    for (ssize_t got; (got = ::read(sockets[0], buffer, sizeof buffer)) > 0;) answer.insert(answer.end(), buffer, buffer + got);
    ::close(sockets[0]);
    double peak = PeakOf(program);
    ReportOutcome outcome = DecodeOutcome(answer);
    if (outcome.kind != ReportOutcome::Kind::kDone) state.SkipWithError(outcome.text.c_str());
    return peak;
  });
}

// The rows through a libpq cursor, 256 at a time, as the program reads them.
template <typename Take>
void ReadRows(long rows, Take take) {
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {TheScene().login.catalog.c_str(), nullptr};
  PGconn* db = PQconnectdbParams(keywords, values, 1);
  PQclear(PQexec(db, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
  std::string limit = std::to_string(rows);
  const char* params[] = {limit.c_str()};
  PQclear(PQexecParams(db, (std::string("DECLARE c NO SCROLL CURSOR FOR ") + kRowsSql).c_str(), 1, nullptr, params, nullptr,
                       nullptr, 0));
  long index = 0;
  while (true) {
    PGresult* batch = PQexec(db, "FETCH 256 FROM c");
    int count = PQntuples(batch);
    for (int r = 0; r < count; ++r, ++index) {
      const char* cells[4];
      for (int c = 0; c < 4; ++c) cells[c] = PQgetvalue(batch, r, c);
      take(index, cells);
    }
    PQclear(batch);
    if (count < 256) break;
  }
  PQfinish(db);
}

// The same texts drawn with pango and cairo into a PDF file: one layout a text, 32 rows a page.
void BarePdf(benchmark::State& state) {
  Measure(state, [&] {
    return PeakOf(Start([&] {
      cairo_surface_t* surface = cairo_pdf_surface_create(Output().c_str(), 612, 792);
      cairo_t* cr = cairo_create(surface);
      PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 10");
      ReadRows(state.range(0), [&](long i, const char* const* cells) {
        for (int c = 0; c < 4; ++c) {
          PangoLayout* layout = pango_cairo_create_layout(cr);
          pango_layout_set_font_description(layout, font);
          pango_layout_set_text(layout, cells[c], -1);
          cairo_move_to(cr, 18 + 150.0 * c, 40 + 21.0 * static_cast<double>(i % 32));
          pango_cairo_show_layout(cr, layout);
          g_object_unref(layout);
        }
        if (i % 32 == 31) cairo_show_page(cr);
      });
      cairo_show_page(cr);
      pango_font_description_free(font);
      cairo_destroy(cr);
      cairo_surface_finish(surface);
      cairo_surface_destroy(surface);
    }));
  });
}

// The same texts escaped into positioned HTML elements, written into a file.
void BareHtml(benchmark::State& state) {
  Measure(state, [&] {
    return PeakOf(Start([&] {
      std::ofstream out(Output(), std::ios::binary);
      ReadRows(state.range(0), [&](long, const char* const* cells) {
        for (int c = 0; c < 4; ++c) out << "<div class=\"t\" style=\"left:10.00mm;top:10.00mm\">" << report::EscapeHtml(cells[c]) << "</div>\n";
      });
    }));
  });
}

void BM_ProgramPdf(benchmark::State& state) { Program(state, ReportJobKind::kPdf); }
void BM_ProgramHtml(benchmark::State& state) { Program(state, ReportJobKind::kHtml); }
void BM_BarePdf(benchmark::State& state) { BarePdf(state); }
void BM_BareHtml(benchmark::State& state) { BareHtml(state); }

BENCHMARK(BM_ProgramPdf)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BarePdf)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProgramHtml)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BareHtml)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace vex::service

BENCHMARK_MAIN();
