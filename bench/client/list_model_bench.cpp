// The client's help-call list over 100,000 calls: from the page request (page 10 of 100 rows by
// date, through the list's subscriber) until the list model holds the new rows, beside the bare
// service call for the same page through the proxy over HTTP on 127.0.0.1. The main thread's CPU
// time is the client's own share; the server runs on the host's threads. Run under
// scripts/with-postgres.
#include <benchmark/benchmark.h>

#include "bench/client/scene_client.h"
#include "client/shell/lists/deskhub_lists.h"

namespace vex::client {
namespace {

constexpr std::int32_t kPage = 10;
constexpr std::int32_t kPageSize = 100;
constexpr char kOrder[] = "DateOpened DESC";

// A desk logged on to the scene's service, its help-call list set to the benchmark's page.
struct Desk : SceneClient {
  Desk() {
    lists.selections.helpcall_activity = contract::TActivityFilter::aftAll;
    calls = std::make_unique<ServerList>(lists.List("refHelpcalls").Definition(), access, check, nullptr);
    calls->Subscriber().SetOrderBy(kOrder);
    calls->Subscriber().SetPageSize(kPageSize);
    calls->Subscriber().SetCurrentPage(kPage);
  }
  DeskhubLists lists{access, check};
  std::unique_ptr<ServerList> calls;
};

void BM_HelpcallPageIntoListModel(benchmark::State& state) {
  Desk desk;
  for (auto _ : state) {
    desk.calls->Subscriber().Refresh();
    if (desk.calls->Model().rowCount() != kPageSize || desk.calls->Subscriber().TotalRecords() != service::testing::kCalls)
      state.SkipWithError("wrong page");
  }
}
BENCHMARK(BM_HelpcallPageIntoListModel)->Unit(benchmark::kMillisecond);

void BM_HelpcallPageBareCall(benchmark::State& state) {
  Desk desk;
  contract::IVexService& service = desk.access.Service();
  const std::string token = desk.access.Token();
  for (auto _ : state) {
    std::int32_t total = 0;
    contract::TResultCode code{};
    auto page = service.GetHelpCallsSummary(token, kPage, kPageSize, kOrder, contract::TOwnerFilter::oftAll,
                                            contract::TActivityFilter::aftAll, nullptr, total, code);
    if (code != contract::TResultCode::VEX_RESULT_OK || total != service::testing::kCalls) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_HelpcallPageBareCall)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex::client

BENCHMARK_MAIN();
