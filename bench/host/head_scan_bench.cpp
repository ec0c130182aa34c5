// The processor time vexserverd spends judging the head of a SOAP request that names no operation,
// shaped to make the judgement work hard: many short attributes on the envelope, then many sibling
// elements named Body in a namespace it does not bind. "Sessionless Request Size" is set to 200 KB
// and then to four times that; each request declares and sends twice that, in pieces of 4 KB, so
// that the host judges its head again as it grows until it is refused (413) for naming no
// operation within that size. Beside it an envelope whose Body holds blanks. Each run reports the
// server's processor milliseconds per request; the last lines give the medians of the
// repetitions and the larger size over the smaller. The server needs no database.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "bench/median_reporter.h"
#include "platform/host/tests/raw_client.h"
#include "server/service/tests/support/server_program.h"

namespace vex::host {
namespace {

constexpr std::size_t kSmall = 200'000;
constexpr std::size_t kSizes[] = {kSmall, 4 * kSmall};
// A run posts requests until this much time has passed, one at least.
constexpr std::chrono::seconds kRunTime{2};
constexpr std::size_t kPiece = 4096;

enum class Shape { kHostile, kBlank };
const char* NameOf(Shape shape) { return shape == Shape::kHostile ? "hostile" : "blank"; }

// An envelope that names no operation, of `size` bytes: for the hostile shape, attributes on the
// envelope for a quarter of it, then elements named Body.
std::string Head(Shape shape, std::size_t size) {
  std::string head = "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"";
  if (shape == Shape::kBlank) return head + "><s:Body>" + std::string(size - head.size() - 9, ' ');
  for (std::size_t i = 0; head.size() < size / 4; ++i) head += " a" + std::to_string(i) + "=''";
  head += ">";
  while (head.size() < size) head += "<b:Body/>";
  return head;
}

// Milliseconds of processor time the process has spent, its threads together.
double CpuMilliseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;  // up to utime, the 14th
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

service::testing::ServerProgram& Server() {
  static service::testing::ServerProgram server;
  static const bool serving = [] {
    service::testing::ServiceClient client(server.Url());
    service::testing::StatusOnceServing(client);
    return true;
  }();
  (void)serving;
  return server;
}

// Posts the head in pieces until the server answers; true when it refused the head with 413.
bool Refused(int port, const std::string& head) {
  const int sock = testing::Connect(port, 600);
  bool sending = testing::SendAll(sock,
                                  "POST /VexServer.dll/SOAP HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n"
                                  "Content-Length: " +
                                      std::to_string(head.size()) + "\r\n\r\n");
  for (std::size_t at = 0; sending && at < head.size(); at += kPiece)
    sending = testing::SendAll(sock, std::string_view(head).substr(at, kPiece));
  const std::string answer = testing::ReceiveUntil(sock, "bytes");
  close(sock);
  return answer.starts_with("HTTP/1.1 413");
}

void Judged(benchmark::State& state, Shape shape, std::size_t sessionless) {
  service::testing::ServerProgram& server = Server();
  server.Folder().WriteFile("settings.ini",
                            "[Settings]\nSessionless Request Size=" + std::to_string(sessionless) + "\n");
  const std::string head = Head(shape, 2 * sessionless);
  double per_request = 0;
  for (auto _ : state) {
    const double before = CpuMilliseconds(server.Pid());
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    int requests = 0;
    do {
      if (!Refused(server.Port(), head)) {
        state.SkipWithError("the head was not refused");
        return;
      }
      ++requests;
    } while (std::chrono::steady_clock::now() < end);
    per_request = (CpuMilliseconds(server.Pid()) - before) / requests;
  }
  state.counters["server_cpu_ms"] = per_request;
  state.counters["sessionless_KB"] = static_cast<double>(sessionless) / 1000;
}

std::string RunName(Shape shape, std::size_t size) {
  return std::string("SoapHead/") + NameOf(shape) + "/" + std::to_string(size / 1000) + "KB";
}

// The sizes take turns within each shape, so that a change in the machine's load touches them alike.
void RegisterRuns() {
  for (const Shape shape : {Shape::kHostile, Shape::kBlank})
    for (const std::size_t size : kSizes)
      benchmark::RegisterBenchmark(RunName(shape, size).c_str(), Judged, shape, size)
          ->Iterations(1)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
}

// The console report, then per shape the median processor time of the repetitions at each size
// and the larger over the smaller.
class ScanReporter : public bench::MedianReporter {
 public:
  ScanReporter() : MedianReporter("server_cpu_ms") {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Shape shape : {Shape::kHostile, Shape::kBlank}) {
      const std::optional<double> small = Median(RunName(shape, kSizes[0]));
      const std::optional<double> large = Median(RunName(shape, kSizes[1]));
      if (!small || !large) continue;
      std::printf("%-7s head refused at %zu KB: %.2f ms, at %zu KB: %.2f ms, %.2fx for 4x the bytes\n", NameOf(shape),
                  kSizes[0] / 1000, *small, kSizes[1] / 1000, *large, *large / std::max(*small, 0.001));
    }
  }
};

}  // namespace
}  // namespace vex::host

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vex::host::RegisterRuns();
  vex::host::ScanReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
