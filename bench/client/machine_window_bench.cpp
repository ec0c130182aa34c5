// Opening the machine window for a machine with 1,500 programs, from the call to the painted
// window, beside the bare GetMachineEx call for the same machine (the baseline), the two taking
// turns. Offscreen, against vexserverd on loopback; run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <string>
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

// The times of one kind of step, in milliseconds.
class StepTimes {
 public:
  template <class Step>
  bool Time(Step step) {
    const auto start = std::chrono::steady_clock::now();
    if (!step()) return false;
    times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return true;
  }
  bool Empty() const { return times_.empty(); }
  double At(double share) {
    std::sort(times_.begin(), times_.end());
    return bench::Percentile(times_, share);
  }
  void Report(benchmark::State& state, const std::string& name) {
    if (Empty()) return;
    state.counters[name + "_p50_ms"] = At(0.50);
    state.counters[name + "_p99_ms"] = At(0.99);
  }

 private:
  std::vector<double> times_;
};

// Each iteration makes the bare GetMachineEx call and opens the window, the one first in one
// iteration and the other in the next, so that neither meets the server always warmer: the
// benchmark's own time is the pair's, and its counters give each one's p50 and p99 and the ratio
// of their medians.
void BM_MachineWindowBesideGetMachineEx(benchmark::State& state) {
  Scene& scene = TheScene();
  StepTimes bare, opened;
  auto call = [&] {
    contract::TResultCode code{};
    BinaryAnswer answer = scene.client.access.Service().GetMachineEx(scene.client.access.Token(), scene.machine, code);
    benchmark::DoNotOptimize(answer);
    return code == contract::TResultCode::VEX_RESULT_OK;
  };
  MachineWindow* window = nullptr;
  auto open = [&] {
    window = MachineWindow::Open(*scene.desk, scene.machine);
    if (window == nullptr) return false;
    window->show();
    window->repaint();
    return true;
  };
  bool bare_first = true;
  for (auto _ : state) {
    const bool done = bare_first ? bare.Time(call) && opened.Time(open) : opened.Time(open) && bare.Time(call);
    if (!done) {
      state.SkipWithError("the call failed or the machine window did not open");
      break;
    }
    bare_first = !bare_first;
    state.PauseTiming();
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  bare.Report(state, "bare");
  opened.Report(state, "window");
  if (!bare.Empty() && !opened.Empty()) state.counters["window_over_bare"] = opened.At(0.50) / bare.At(0.50);
}
BENCHMARK(BM_MachineWindowBesideGetMachineEx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vex::client::testing
