// UpdateData with one delta changing the priority of 20,000 help calls, each change carrying
// every value its row was read with, through proxy, HTTP on 127.0.0.1, host, server library,
// service and business processor, in one transaction. Each iteration sends the delta that undoes
// the one before, so every change finds its row as it was read. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "bench/helpdesk/helpcall_scene.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kUpdatedCalls = 20'000;

// The calls and the two deltas that move every priority there and back.
struct UpdateScene : BenchService {
  UpdateScene() {
    FillHelpcalls(catalog, kUpdatedCalls, 1'000, 100);
    deltas = PriorityDeltas(catalog);
    if (deltas[0].changes.size() != kUpdatedCalls)
      throw std::runtime_error("the scene holds the wrong number of calls");
  }
  std::array<data::Delta, 2> deltas;
};

UpdateScene& TheUpdateScene() {
  static UpdateScene scene;
  return scene;
}

void BM_UpdateDataOfHelpcallsOverHttp(benchmark::State& state) {
  UpdateScene& scene = TheUpdateScene();
  ServiceClient client(scene.host.Url());
  std::unique_ptr<contract::TUser> user;
  if (client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, user) != TResultCode::VEX_RESULT_OK) {
    throw std::runtime_error("logon refused");
  }
  static std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto sent = Encoded({scene.deltas[next % 2]});
    state.ResumeTiming();
    TResultCode code{};
    const data::DataStream answer = Decoded(client->UpdateData(user->AuthenticationCode, sent.get(), code));
    if (code != TResultCode::VEX_RESULT_OK) state.SkipWithError("update refused");
    for (const data::Delta& delta : answer.Deltas()) {
      if (!delta.changes.empty()) state.SkipWithError("a change failed");
    }
    ++next;
  }
}
BENCHMARK(BM_UpdateDataOfHelpcallsOverHttp)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vex::service::testing
