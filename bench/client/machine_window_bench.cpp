// Opening the machine window for a machine with 1,500 programs, from the call to the painted
// window, beside the bare GetMachineEx call for the same machine (the baseline). Offscreen,
// against vexserverd on loopback; run under scripts/with-postgres. Beside the mean time, each run
// reports the p50 and p99 of its iterations in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/percentile.h"
#include "client/inventory/machines/machine_window.h"
#include "client/inventory/machines/machine_windows.h"
#include "client/inventory/machines/tests/machine_samples.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {
namespace {

struct Scene {
  Scene() : machine(PostAudit(server, *SampleAudit("bench-pc", 1500))) {
    if (!LogonAttempt(client.access, prompts, DeskhubModules())
             .Run({QString::fromStdString(server.Address()), kAdmin, kAdminPassword, false}))
      throw std::runtime_error("the logon failed");
    desk = std::make_unique<Desk>(client.access, check, prompts);
    RegisterMachineWindows(*desk);
  }

  ServedServer server;
  std::int32_t machine;
  ClientDesk client{server.Address()};
  DialogPrompts prompts{nullptr, nullptr};
  ResultCheck check{prompts, nullptr};
  std::unique_ptr<Desk> desk;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Times each iteration's `step` (false: stop) and reports the p50 and p99 of those times; `after`
// runs untimed after each step.
template <class Step, class After>
void TimeIterations(benchmark::State& state, Step step, After after) {
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!step()) break;
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    after();
    state.ResumeTiming();
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["p50_ms"] = bench::Percentile(times, 0.50);
  state.counters["p99_ms"] = bench::Percentile(times, 0.99);
}

void BM_GetMachineEx(benchmark::State& state) {
  Scene& scene = TheScene();
  TimeIterations(
      state,
      [&] {
        contract::TResultCode code{};
        BinaryAnswer answer =
            scene.client.access.Service().GetMachineEx(scene.client.access.Token(), scene.machine, code);
        benchmark::DoNotOptimize(answer);
        return true;
      },
      [] {});
}
BENCHMARK(BM_GetMachineEx)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenMachineWindow(benchmark::State& state) {
  Scene& scene = TheScene();
  MachineWindow* window = nullptr;
  TimeIterations(
      state,
      [&] {
        window = MachineWindow::Open(*scene.desk, scene.machine);
        if (window == nullptr) {
          state.SkipWithError("the machine window did not open");
          return false;
        }
        window->show();
        window->repaint();
        return true;
      },
      [&] {
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      });
}
BENCHMARK(BM_OpenMachineWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vex::client::testing
