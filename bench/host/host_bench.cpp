// Latency of a trivial call (ServerVersion) over keep-alive HTTP on 127.0.0.1 at 1, 8, 32 and
// 128 clients, and at 8 clients beside 500 idle keep-alive connections: through the whole stack
// (vexserverd's host, the real server library, its service over a set-up database) and through a
// bare libmicrohttpd server, set up as the host is, that answers the same bytes. Both are
// called through the platform's HTTP channel with the same request bytes, one connection per
// client. Each run reports p50 and p99 in microseconds, and beside the idle connections the
// share of a core the process spent over a second in which they alone were open; the last
// lines give the medians of the repetitions and the stack over the bare handler. Run under
// scripts/with-postgres.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/percentile.h"
#include "platform/host/http_host.h"
#include "platform/host/tests/bare_mhd_server.h"
#include "platform/rpc/binary_message.h"
#include "platform/rpc/http_channel.h"
#include "server/service/tests/support/hosted_service.h"
#include "server/service/tests/support/test_cluster.h"
#include "vexlib/registry.h"

namespace vex::host {
namespace {

constexpr int kClientCounts[] = {1, 8, 32, 128};
constexpr int kIdleConnections = 500;
constexpr int kClientsBesideIdle = 8;

// The servers compared; every run carries its server's name.
enum class Server { kStack, kBare };
constexpr Server kServers[] = {Server::kStack, Server::kBare};

const char* NameOf(Server server) { return server == Server::kStack ? "stack" : "bare"; }

// The served service with its database set up, and the bare server; made on first use.
class Servers {
 public:
  static Servers& Get() {
    static Servers servers;
    return servers;
  }
  int Port(Server server) const { return server == Server::kStack ? stack_.Port() : bare_->Port(); }
  std::string Url(Server server) const {
    return "http://127.0.0.1:" + std::to_string(Port(server)) + "/vex/VexServer.dll/BIN";
  }
  const rpc::Bytes& Request() const { return request_; }

 private:
  Servers() {
    service::testing::ServiceClient setup(stack_.Url());
    if (setup->InitializeDatabaseSettings("", service::testing::ClusterServer(), service::testing::ReadyDatabase(),
                                          service::testing::ClusterUser(), "") != contract::TResultCode::VEX_RESULT_OK ||
        setup->InitializeAdminUser("Admin", "pw", "") != contract::TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("the service did not set up");

    rpc::BinaryMessage message(contract::Registry());
    message.Initialize(rpc::MessageKind::Request, "VexService", "ServerVersion");
    request_ = message.Finish();
    const rpc::Bytes answer = rpc::HttpChannel(stack_.Url()).Dispatch(request_);
    bare_ = std::make_unique<testing::BareMhdServer>(std::string(answer.begin(), answer.end()));
  }

  // The idle connections all come from this machine's one address.
  static host::HostSettings WithoutAddressBound() {
    host::HostSettings settings;
    settings.connections_per_address = 0;
    return settings;
  }

  service::testing::HostedService stack_{WithoutAddressBound()};
  std::unique_ptr<testing::BareMhdServer> bare_;
  rpc::Bytes request_;
};

// Keep-alive connections that made one call each and then wait, as idle desktop clients do.
class IdleConnections {
 public:
  IdleConnections(int port, int count) {
    const std::string request = "POST /vex/VexServer.dll/BIN HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
    for (int i = 0; i < count; ++i) {
      int sock = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(port));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (sock < 0 || connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          send(sock, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        throw std::runtime_error("cannot open an idle connection");
      sockets_.push_back(sock);
    }
    char buffer[4096];
    for (int sock : sockets_)
      if (recv(sock, buffer, sizeof buffer, 0) <= 0) throw std::runtime_error("an idle connection got no answer");
  }
  ~IdleConnections() {
    for (int sock : sockets_) close(sock);
  }

 private:
  std::vector<int> sockets_;
};

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The share of one core the process spends over a second in which nothing but the idle
// connections is open: what holding them costs the server.
double IdleCpuShare() {
  const double before = ProcessCpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return ProcessCpuSeconds() - before;
}

// One round: every client makes its calls on its own connection; answers the latencies in µs.
std::vector<double> Round(std::vector<std::unique_ptr<rpc::HttpChannel>>& channels, const rpc::Bytes& request,
                          int calls_each) {
  std::vector<std::vector<double>> latencies(channels.size());
  std::vector<std::thread> clients;
  for (size_t c = 0; c < channels.size(); ++c)
    clients.emplace_back([&, c] {
      latencies[c].reserve(static_cast<size_t>(calls_each));
      for (int i = 0; i < calls_each; ++i) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(channels[c]->Dispatch(request));
        latencies[c].push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      }
    });
  for (auto& client : clients) client.join();
  std::vector<double> all;
  for (auto& client_latencies : latencies) all.insert(all.end(), client_latencies.begin(), client_latencies.end());
  std::sort(all.begin(), all.end());
  return all;
}

void Latencies(benchmark::State& state, Server server, int clients, int idle) {
  Servers& servers = Servers::Get();
  std::vector<std::unique_ptr<rpc::HttpChannel>> channels;
  for (int c = 0; c < clients; ++c) {
    channels.push_back(std::make_unique<rpc::HttpChannel>(servers.Url(server)));
    channels.back()->Dispatch(servers.Request());
  }
  // Opened for each repetition: the host closes connections idle for longer than its time-out.
  std::unique_ptr<IdleConnections> idle_connections;
  if (idle > 0) {
    idle_connections = std::make_unique<IdleConnections>(servers.Port(server), idle);
    state.counters["idle_cpu_%"] = 100 * IdleCpuShare();
  }
  const int calls_each = std::max(50, 4000 / clients);
  std::vector<double> latencies;
  for (auto _ : state) latencies = Round(channels, servers.Request(), calls_each);
  state.counters["p50_us"] = bench::Percentile(latencies, 0.50);
  state.counters["p99_us"] = bench::Percentile(latencies, 0.99);
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(latencies.size()), benchmark::Counter::kIsRate);
}

std::string RunName(Server server, int clients, int idle) {
  return std::string("ServerVersion/") + NameOf(server) + "/clients:" + std::to_string(clients) +
         (idle > 0 ? "/idle:" + std::to_string(idle) : "");
}

// The servers take turns at each client count, so that a change in the machine's load touches
// them alike.
void RegisterLatencies() {
  auto add = [](int clients, int idle) {
    for (Server server : kServers)
      benchmark::RegisterBenchmark(RunName(server, clients, idle).c_str(), Latencies, server, clients, idle)
          ->Iterations(1)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
  };
  for (int clients : kClientCounts) add(clients, 0);
  add(kClientsBesideIdle, kIdleConnections);
}

// The console report, then per run the median p50 and p99 of the repetitions, stack beside
// bare with their ratios.
class LatencyReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate || !run.counters.count("p50_us")) continue;
      Samples& samples = samples_[run.run_name.function_name];
      samples.p50.push_back(run.counters.at("p50_us").value);
      samples.p99.push_back(run.counters.at("p99_us").value);
      if (run.counters.count("idle_cpu_%")) samples.idle_cpu.push_back(run.counters.at("idle_cpu_%").value);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto line = [this](Server server, int clients, int idle) {
      Samples& measured = samples_[RunName(server, clients, idle)];
      Samples& bare = samples_[RunName(Server::kBare, clients, idle)];
      if (measured.p50.empty() || bare.p50.empty()) return;
      const double p50[] = {Median(measured.p50), Median(bare.p50)};
      const double p99[] = {Median(measured.p99), Median(bare.p99)};
      std::printf("%-5s %3d clients%s: p50 %.0f us, bare %.0f us, %.2fx; p99 %.0f us, bare %.0f us, %.2fx", NameOf(server),
                  clients, idle > 0 ? (" + " + std::to_string(idle) + " idle").c_str() : "", p50[0], p50[1],
                  p50[0] / p50[1], p99[0], p99[1], p99[0] / p99[1]);
      if (!measured.idle_cpu.empty())
        std::printf("; idle CPU %.1f%% of a core, bare %.1f%%", Median(measured.idle_cpu), Median(bare.idle_cpu));
      std::printf("\n");
    };
    for (Server server : kServers) {
      if (server == Server::kBare) continue;
      for (int clients : kClientCounts) line(server, clients, 0);
      line(server, kClientsBesideIdle, kIdleConnections);
    }
  }

 private:
  struct Samples {
    std::vector<double> p50;
    std::vector<double> p99;
    std::vector<double> idle_cpu;
  };
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
  std::map<std::string, Samples> samples_;
};

}  // namespace
}  // namespace vex::host

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vex::host::RaiseOpenFileLimit();
  vex::host::RegisterLatencies();
  vex::host::LatencyReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
