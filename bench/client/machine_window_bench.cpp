// Opening the machine window for a machine with 1,500 programs, from the call to the painted
// window, beside the bare GetMachineEx call for the same machine (the baseline). Offscreen,
// against vexserverd on loopback; run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <QApplication>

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

void BM_GetMachineEx(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    contract::TResultCode code{};
    BinaryAnswer answer = scene.client.access.Service().GetMachineEx(scene.client.access.Token(), scene.machine, code);
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_GetMachineEx)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenMachineWindow(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    MachineWindow* window = MachineWindow::Open(*scene.desk, scene.machine);
    if (window == nullptr) {
      state.SkipWithError("the machine window did not open");
      break;
    }
    window->show();
    window->repaint();
    state.PauseTiming();
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMachineWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vex::client::testing
