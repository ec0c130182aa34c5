// Sweeps 1,024 addresses of a namespace network where 64 answer. The scan engine's sweep (ping
// pool, blocks of addresses per ping thread) is timed in ping time-outs and its peak thread count
// is sampled; the bare sweep sends every echo over one socket from one thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>

#include "client/inventory/scan/scan_thread.h"
#include "test_namespace.h"
#include "vex/lib/dotted_ip.h"
#include "vex/sysinfo/fake_transport.h"

namespace vex {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kAddresses = 1024;
constexpr int kAnswering = 64;
const char* const kFirst = "169.254.80.0";
const char* const kLast = "169.254.83.255";

sysinfo::TestNetwork* Network() {
  static std::unique_ptr<sysinfo::TestNetwork> network = [] {
    std::vector<std::string> answering;
    for (int i = 0; i < kAnswering; ++i) {
      const int value = i * (kAddresses / kAnswering) + 7;
      answering.push_back("169.254." + std::to_string(80 + value / 256) + "." + std::to_string(value % 256));
    }
    std::string why_not;
    auto made = sysinfo::TestNetwork::CreateWithHosts(answering, "169.254.80.0/22", why_not);
    if (!made) std::cerr << "no test network: " << why_not << "\n";
    return made;
  }();
  return network.get();
}

// The mean time of a sweep, as a number of ping time-outs.
double InPingTimeouts(const benchmark::State& state, Clock::duration took) {
  return std::chrono::duration<double>(took) / sysinfo::kPingTimeout / static_cast<double>(state.iterations());
}

int ThreadCount() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

// The scan window's side: it stops the scan at its first progress report, which comes once the
// sweep has found its hosts, so that only the sweep is timed.
class SweepOwner final : public lib::IVexScanImplementor {
 public:
  std::string GetServerURL() override { return {}; }
  void ThreadFinished(VexServerThread&) override { finished = true; }
  const contract::TCustomUser* GetUser() override { return nullptr; }
  void LogEvent(const contract::TMonitorEvent&) override {}
  void GetNetworkedMachines(int, std::vector<std::string>&) override {}
  void GetManualMachines(int, std::vector<std::string>&) override {}
  void GetSnapshotMachines(int, std::vector<std::string>&) override {}
  void UpdateProgress(int total, int, int, int) override {
    if (found < 0) found = total;
    scan->Terminate();
  }

  MainThreadQueue queue;
  ScanThread* scan = nullptr;
  bool finished = false;
  int found = -1;
};

void BM_ScanSweep(benchmark::State& state) {
  sysinfo::TestNetwork* network = Network();
  if (!network) return state.SkipWithError("needs root and iproute2");
  sysinfo::FakeTransport fake;
  lib::Network range;
  range.NetType = lib::NetworkType::Range;
  range.RangeStart = *lib::StrToIP(kFirst);
  range.RangeEnd = *lib::StrToIP(kLast);
  int peak = 0, found = 0;
  const int before = ThreadCount();
  Clock::duration took{};
  for (auto _ : state) {
    const auto start = Clock::now();
    SweepOwner owner;
    sysinfo::TestNetwork::RunIn(network->PingerSide(), [&] {
      owner.scan = ScanThread::StartForNetwork(owner, range, 1, {{fake, [](std::string_view) { return true; }}},
                                               &owner.queue);
    });
    while (!owner.finished) {
      owner.queue.Drain(5ms);
      peak = std::max(peak, ThreadCount() - before);
    }
    found = owner.found;
    took += Clock::now() - start;
  }
  state.counters["found"] = found;
  state.counters["peak_threads"] = peak;
  state.counters["ping_timeouts"] = InPingTimeouts(state, took);
}
BENCHMARK(BM_ScanSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

void BM_BareSweep(benchmark::State& state) {
  sysinfo::TestNetwork* network = Network();
  if (!network) return state.SkipWithError("needs root and iproute2");
  std::vector<sysinfo::Ipv4Address> addresses;
  for (auto value = static_cast<std::uint32_t>(*lib::StrToIP(kFirst)); addresses.size() < kAddresses; ++value)
    addresses.push_back(sysinfo::Ipv4FromValue(value));
  std::size_t found = 0;
  Clock::duration took{};
  for (auto _ : state) {
    const auto start = Clock::now();
    found = sysinfo::TestNetwork::RunIn(network->PingerSide(),
                                        [&] { return sysinfo::PingAll(addresses, sysinfo::kPingTimeout).size(); });
    took += Clock::now() - start;
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["ping_timeouts"] = InPingTimeouts(state, took);
}
BENCHMARK(BM_BareSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace vex

BENCHMARK_MAIN();
