// The sum held by 32 large requests at once: 32 clients each send a request of 20 MiB with the
// administrator's session (GetUsers ordered by a text of that length, uncompressed) to vexserverd,
// the real server library over a set-up database with its host's default settings, and all wait
// until every one has sent its first bytes before they send the rest. Beside it, the same requests
// to a bare libmicrohttpd server in a process of its own that reads and drops the bodies: what the
// connections alone cost. Each run reports the server's peak resident memory over what it held
// before, in MiB, beside the budget the host gives all bodies ("Body Budget" times "Max Request
// Size") and the requests refused with 503; the last line gives the medians of the repetitions.
// Run under scripts/with-postgres.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <latch>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/host_settings.h"
#include "platform/host/tests/bare_mhd_server.h"
#include "platform/host/tests/raw_client.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/tests/byte_builder.h"
#include "server/service/tests/support/served_server.h"

namespace vex::host {
namespace {

constexpr int kClients = 32;
constexpr std::size_t kBody = std::size_t{20} << 20;
constexpr std::size_t kFirstBytes = std::size_t{64} << 10;
constexpr double kMiB = 1 << 20;

// A bare libmicrohttpd server in a process of its own, forked before the benchmark starts threads.
class BareServerProcess {
 public:
  BareServerProcess() {
    int port_pipe[2];
    if (pipe(port_pipe) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      const testing::BareMhdServer bare("dropped");
      const int port = bare.Port();
      if (write(port_pipe[1], &port, sizeof port) != sizeof port) _exit(1);
      for (;;) pause();
    }
    close(port_pipe[1]);
    const bool told = read(port_pipe[0], &port_, sizeof port_) == sizeof port_;
    close(port_pipe[0]);
    if (!told) throw std::runtime_error("the bare server did not start");
  }
  ~BareServerProcess() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  BareServerProcess(const BareServerProcess&) = delete;
  BareServerProcess& operator=(const BareServerProcess&) = delete;

  pid_t Pid() const { return pid_; }
  int Port() const { return port_; }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

enum class Server { kStack, kBare };

struct Servers {
  BareServerProcess bare;  // first: forked while this process has one thread
  service::testing::ServedServer stack;
};

Servers& TheServers() {
  static Servers servers;
  return servers;
}

// Mebibytes of a "Vm…" field of a process's status.
double StatusMiB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  throw std::runtime_error(field + " of " + std::to_string(pid) + " cannot be read");
}

// The whole HTTP request: GetUsers with `token`, ordered by a text of kBody bytes.
std::string LargeRequest(const std::string& token) {
  const rpc::Bytes head = rpc::testing::ByteBuilder::PlainRequest("VexService", "GetUsers")
                              .Str(token)
                              .U32(1)
                              .U32(50)
                              .U32(static_cast<std::uint32_t>(kBody));
  std::string message(head.begin(), head.end());
  message.append(kBody, 'y');
  message.push_back('\0');  // no filters
  return "POST /vex/VexServer.dll/BIN HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " +
         std::to_string(message.size()) + "\r\n\r\n" + message;
}

// Sends the request from kClients clients at once; answers how many were refused with 503.
int SendAtOnce(int port, const std::string& request) {
  std::latch started(kClients);
  std::vector<std::string> answers(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      const int sock = testing::Connect(port, 120);
      testing::SendAll(sock, std::string_view(request).substr(0, kFirstBytes));
      started.arrive_and_wait();
      testing::SendAll(sock, std::string_view(request).substr(kFirstBytes));
      answers[c] = testing::ReceiveUntil(sock, "\r\n");
      close(sock);
    });
  for (auto& client : clients) client.join();
  return static_cast<int>(std::count_if(answers.begin(), answers.end(),
                                        [](const std::string& a) { return a.starts_with("HTTP/1.1 503"); }));
}

// Of each server, per repetition.
std::map<Server, std::vector<double>> peaks;
std::map<Server, std::vector<double>> refusals;

void BodiesInFlight(benchmark::State& state, Server server) {
  Servers& servers = TheServers();
  const pid_t pid = server == Server::kStack ? servers.stack.Program().Pid() : servers.bare.Pid();
  const int port = server == Server::kStack ? servers.stack.Program().Port() : servers.bare.Port();
  const std::string request = LargeRequest(servers.stack.AdminToken());
  double peak = 0;
  int refused = 0;
  for (auto _ : state) {
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";  // the peak starts again from here
    const double resident = StatusMiB(pid, "VmRSS");
    refused = SendAtOnce(port, request);
    peak = StatusMiB(pid, "VmHWM") - resident;
  }
  peaks[server].push_back(peak);
  refusals[server].push_back(refused);
  state.counters["peak_over_idle_MiB"] = peak;
  state.counters["refused"] = refused;
  state.counters["offered_MiB"] = kClients * (kBody / kMiB);
  state.counters["budget_MiB"] =
      server == Server::kStack ? HostSettings{}.body_budget * (HostSettings{}.max_request_bytes / kMiB) : 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace
}  // namespace vex::host

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vex::host::TheServers();
  using vex::host::Server;
  benchmark::RegisterBenchmark("BodiesInFlight/32x20MiB/stack", vex::host::BodiesInFlight, Server::kStack)
      ->Iterations(1)
      ->Repetitions(3)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BodiesInFlight/32x20MiB/bare", vex::host::BodiesInFlight, Server::kBare)
      ->Iterations(1)
      ->Repetitions(3)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& peaks = vex::host::peaks;
  if (!peaks[Server::kStack].empty() && !peaks[Server::kBare].empty()) {
    const vex::host::HostSettings defaults;
    std::printf(
        "32 requests of 20 MiB at once (640 MiB offered): the server's peak %.0f MiB over idle with %.0f "
        "refused (503), bare %.0f MiB; the budget of all bodies %.0f MiB\n",
        vex::host::Median(peaks[Server::kStack]), vex::host::Median(vex::host::refusals[Server::kStack]),
        vex::host::Median(peaks[Server::kBare]),
        static_cast<double>(defaults.body_budget * defaults.max_request_bytes) / vex::host::kMiB);
  }
  return 0;
}
