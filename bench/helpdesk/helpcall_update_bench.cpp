// UpdateData with one delta changing the priority of 20,000 help calls, each change carrying
// every value its row was read with, through proxy, HTTP on 127.0.0.1, host, server library,
// service and business processor, in one transaction. Each iteration sends the delta that undoes
// the one before, so every change finds its row as it was read. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "bench/helpdesk/helpcall_scene.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kUpdatedCalls = 20'000;

// The calls read as the "Helpcalls" dataset, and the two deltas that move every priority there
// and back.
struct UpdateScene : BenchService {
  UpdateScene() {
    FillHelpcalls(catalog, kUpdatedCalls, 1'000, 100);
    data::Schema schema;
    RegisterServiceSchema(schema);
    data::ConnectionSettings settings;
    settings.dbname = catalog;
    data::Connection db(settings);
    const data::Dataset calls = schema.OpenDataset(db, "Helpcalls");
    const std::size_t priority = data::FieldIndex(calls.fields, "Priority", calls.name);
    for (std::size_t way = 0; way < deltas.size(); ++way) deltas[way] = {calls.name, calls.fields, {}};
    std::int32_t id = 1;
    for (const data::Row& row : calls.rows) {
      data::Row moved = row;
      moved[priority] = data::Value(row[priority].AsInt32() % 5 + 1);
      deltas[0].changes.push_back({id, data::ChangeKind::kUpdate, data::ChangeStatus::kPending, "", row, moved});
      deltas[1].changes.push_back({id++, data::ChangeKind::kUpdate, data::ChangeStatus::kPending, "", moved, row});
    }
    if (calls.rows.size() != kUpdatedCalls) throw std::runtime_error("the scene holds the wrong number of calls");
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
