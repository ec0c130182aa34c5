// Peak memory of reports of 10,000 and of 100,000 machines read from PostgreSQL (about 32 rows a
// page, groups with totals, the page count shown, so the rows are read twice).
// - The report program (vexreport) as the server runs it, to PDF and to HTML, written to its
//   output file as pages are made. Beside it a bare baseline in a process of its own reads the
//   same rows through a libpq cursor and draws the same four texts a row with pango and cairo
//   into a PDF file, or writes them as escaped HTML into a file. Each run is a new process;
//   peak_MB is its resident high-water mark (wait4).
// - The HTML report asked of vexserverd by a client over loopback, beside a bare libmicrohttpd
//   server in a process of its own that reads the same rows through libpq, writes them as
//   escaped HTML into a file and answers the file from its descriptor. Both serve for the whole
//   run; peak_MB is the server's resident high-water mark during the call (reset before it),
//   growth_MB that less what it held when the call began.
// - The shipped reports printed through vexserverd at 100,000 rows (machines, each with one
//   program; products installed; open help calls) to HTML and PDF, under the server's default
//   settings: their output sizes beside the default "Report Output Limit".
// Run under scripts/with-postgres, Release build.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <microhttpd.h>
#include <pango/pangocairo.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "bench/loopback_listener.h"
#include "platform/report/html_renderer.h"
#include "platform/rpc/http_channel.h"
#include "server/service/reports/report_limits.h"
#include "server/service/reports/worker/report_job.h"
#include "server/service/tests/support/served_server.h"
#include "server/service/tests/support/stored_reports.h"
#include "server/service/tests/support/test_cluster.h"
#include "vexlib/proxy.h"
#include "vexlib/registry.h"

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

constexpr const char* kShippedReports[] = {"Machines with their software", "Software licences against installs",
                                           "Open help calls per technician"};

// What a report may take through the server: some 100,000-row reports take longer than a
// client's default minute.
constexpr rpc::HttpTimeouts kReportTimeouts{std::chrono::seconds(10), std::chrono::seconds(600)};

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

// The rows through a libpq cursor, 256 at a time, as the program reads them.
template <typename Take>
void ReadRows(const std::string& catalog, long rows, Take take) {
  const char* keywords[] = {"dbname", nullptr};
  const char* values[] = {catalog.c_str(), nullptr};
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

// The rows' texts escaped into positioned HTML elements.
void WriteBareHtml(std::ostream& out, const std::string& catalog, long rows) {
  ReadRows(catalog, rows, [&](long, const char* const* cells) {
    for (int c = 0; c < 4; ++c) out << "<div class=\"t\" style=\"left:10.00mm;top:10.00mm\">" << report::EscapeHtml(cells[c]) << "</div>\n";
  });
}

// A bare libmicrohttpd server in a process of its own, listening before it starts: a POST to
// /<rows> writes that many rows of the catalog as escaped HTML into a file and answers the file
// from its descriptor. Made while the benchmark's process is small, since the child's peak counts
// what it inherits.
class BareReportServer {
 public:
  explicit BareReportServer(std::string catalog) : catalog_(std::move(catalog)) {
    const int listener = bench::ListenOnLoopback(port_);
    pid_ = Start([&] {
      MHD_Daemon* daemon = MHD_start_daemon(MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_THREAD_PER_CONNECTION, 0, nullptr, nullptr,
                                            &Answer, this, MHD_OPTION_LISTEN_SOCKET, listener, MHD_OPTION_END);
      while (daemon) ::pause();
    });
    ::close(listener);
  }
  ~BareReportServer() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }
  std::string Url(long rows) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::to_string(rows); }

 private:
  static MHD_Result Answer(void* self, MHD_Connection* connection, const char* url, const char*, const char*, const char*,
                           size_t* upload_data_size, void** state) {
    if (*state == nullptr) {
      *state = connection;
      return MHD_YES;
    }
    if (*upload_data_size > 0) {
      *upload_data_size = 0;
      return MHD_YES;
    }
    const std::string path = Output() + "-bare";
    {
      std::ofstream out(path, std::ios::binary);
      WriteBareHtml(out, static_cast<BareReportServer*>(self)->catalog_, std::atol(url + 1));
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::unlink(path.c_str());
    MHD_Response* response = MHD_create_response_from_fd64(static_cast<std::uint64_t>(::lseek(fd, 0, SEEK_END)), fd);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/html");
    const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
  }

  std::string catalog_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// vexserverd with its default settings over a catalog of 100,000 machines, each with one program
// of its own (of 500 publishers), and 100,000 open help calls; made once per process, the server
// stops when the process ends.
struct Scene {
  Scene() {
    const std::string& catalog = server.Catalog();
    const std::string rows = std::to_string(kMachines - 1);
    service::testing::QueryValue(
        catalog,
        "INSERT INTO qmMachines (MachineName, Make, Model, OperatingSystem, TotalPhysicalMemory, LastAudited) "
        "SELECT 'pc-' || (100000 + n), 'Site ' || lpad((n / 50)::text, 4, '0'), 'Model ' || n % 40, "
        "'Windows 11 Pro 23H2', 1024 + n % 4096, timestamp '2024-01-10 10:00' + n * interval '1 minute' "
        "FROM generate_series(0, " + rows + ") AS n");
    service::testing::QueryValue(catalog, "INSERT INTO qmOrganizations (Description) SELECT 'Publisher ' || n FROM generate_series(1, 500) AS n");
    service::testing::QueryValue(
        catalog,
        "INSERT INTO qmSoftware (Product, Version, PublisherId) SELECT 'Product ' || (100000 + n), '1.' || n % 20 || '.' || n % 7, "
        "(SELECT min(Id) FROM qmOrganizations) + n % 500 FROM generate_series(0, " + rows + ") AS n");
    service::testing::QueryValue(
        catalog,
        "INSERT INTO qmMachinesSoftware (MachineId, SoftwareId) SELECT m.Id, s.Id FROM "
        "(SELECT Id, row_number() OVER (ORDER BY Id) AS r FROM qmMachines) m JOIN "
        "(SELECT Id, row_number() OVER (ORDER BY Id) AS r FROM qmSoftware) s USING (r)");
    service::testing::QueryValue(
        catalog,
        "INSERT INTO qmHelpcalls (DateOpened, AssignedToId, Subject, Status, Priority, CustomerName) "
        "SELECT timestamp '2024-01-01' + n * interval '7 minutes', CASE WHEN n % 3 = 0 THEN NULL ELSE "
        "(SELECT min(Id) FROM qmUsers) END, 'Call ' || n || CASE WHEN n % 2 = 0 THEN ' printer' ELSE ' network' END, "
        "0, n % 5 + 1, 'Caller ' || n FROM generate_series(0, " + rows + ") AS n");
    service::testing::QueryValue(catalog, "ANALYZE");
    login = {std::getenv("PGHOST") + std::string(":") + std::getenv("PGPORT"), catalog, std::getenv("PGUSER"), ""};
    const std::int32_t folder = service::testing::NewReportFolder(catalog);
    for (long rows : {10'000, 100'000}) {
      std::string text = kTemplate;
      text.replace(text.find("ROWS"), 4, std::to_string(rows));
      machines_reports[rows] = service::testing::StoreTemplate(catalog, folder, text);
    }
    for (const char* name : kShippedReports)
      shipped.push_back(service::testing::ShippedReportId(catalog, name));
  }
  service::testing::ServedServer server;
  data::DatabaseLogin login;
  std::map<long, std::int32_t> machines_reports;  // the template above, by its rows
  std::vector<std::int32_t> shipped;              // by their place in kShippedReports
  BareReportServer bare{server.Catalog()};
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}
// The child's peak resident memory in megabytes, once it ended.
double PeakOf(pid_t child) {
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the measured process failed");
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A failure is the run's error: an exception leaving the benchmark would end the process
// without stopping the server.
void Measure(benchmark::State& state, const std::function<double()>& run) {
  try {
    TheScene();
    double peak = 0;
    for (auto _ : state) peak = run();
    state.counters["peak_MB"] = peak;
    state.counters["output_MB"] = static_cast<double>(std::filesystem::file_size(Output())) / (1 << 20);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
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

// The same texts drawn with pango and cairo into a PDF file: one layout a text, 32 rows a page.
void BarePdf(benchmark::State& state) {
  Measure(state, [&] {
    return PeakOf(Start([&] {
      cairo_surface_t* surface = cairo_pdf_surface_create(Output().c_str(), 612, 792);
      cairo_t* cr = cairo_create(surface);
      PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 10");
      ReadRows(TheScene().login.catalog, state.range(0), [&](long i, const char* const* cells) {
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
      WriteBareHtml(out, TheScene().login.catalog, state.range(0));
    }));
  });
}

// A field of /proc/<pid>/status such as "VmHWM", in megabytes.
double StatusMegabytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  throw std::runtime_error(field + " of " + std::to_string(pid) + " cannot be read");
}

// Times `call` (which answers the size of what it received) while the process `server` names
// answers it, with that server's peak memory over the call. A failure is the run's error, as in
// Measure.
void Answered(benchmark::State& state, const std::function<pid_t()>& server, const std::function<std::size_t()>& call) {
  try {
    const pid_t pid = server();
    double peak = 0, growth = 0, size = 0;
    for (auto _ : state) {
      std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";  // the peak starts again from here
      const double resident = StatusMegabytes(pid, "VmRSS");
      size = static_cast<double>(call());
      peak = StatusMegabytes(pid, "VmHWM");
      growth = peak - resident;
    }
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = growth;
    state.counters["output_MB"] = size / (1 << 20);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

// The report's bytes as a client receives them from vexserverd.
std::size_t Generated(std::int32_t report, contract::TOutputStyle style) {
  rpc::HttpChannel channel(TheScene().server.Program().Url(), kReportTimeouts);
  rpc::BinaryMessage message(contract::Registry());
  auto service = contract::CoVexService::Create(message, channel);
  std::unique_ptr<rpc::Binary> out;
  if (service->GenerateReport(TheScene().server.AdminToken(), report, nullptr, style, out) !=
          contract::TResultCode::VEX_RESULT_OK || !out)
    throw std::runtime_error("the server made no report");
  return out->data.size();
}

void BM_ServerHtml(benchmark::State& state) {
  Answered(state, [] { return TheScene().server.Program().Pid(); },
           [&] { return Generated(TheScene().machines_reports.at(state.range(0)), contract::TOutputStyle::rosHTML); });
}

void BM_BareServerHtml(benchmark::State& state) {
  Answered(state, [] { return TheScene().bare.Pid(); }, [&] {
    return rpc::HttpChannel(TheScene().bare.Url(state.range(0)), kReportTimeouts).Dispatch({}).size();
  });
}

// A shipped report (by its place in kShippedReports) to HTML (0) or PDF (1); its output beside
// the default limit.
void BM_ShippedReport(benchmark::State& state) {
  const auto style = state.range(1) == 0 ? contract::TOutputStyle::rosHTML : contract::TOutputStyle::rosPDF;
  state.SetLabel(std::string(kShippedReports[state.range(0)]) + (state.range(1) == 0 ? " HTML" : " PDF"));
  state.counters["limit_MB"] = service::kReportOutputLimit.fallback;
  Answered(state, [] { return TheScene().server.Program().Pid(); },
           [&] { return Generated(TheScene().shipped.at(state.range(0)), style); });
}

void BM_ProgramPdf(benchmark::State& state) { Program(state, ReportJobKind::kPdf); }
void BM_ProgramHtml(benchmark::State& state) { Program(state, ReportJobKind::kHtml); }
void BM_BarePdf(benchmark::State& state) { BarePdf(state); }
void BM_BareHtml(benchmark::State& state) { BareHtml(state); }

BENCHMARK(BM_ProgramPdf)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BarePdf)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProgramHtml)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BareHtml)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ServerHtml)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BareServerHtml)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ShippedReport)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace vex::service

BENCHMARK_MAIN();
