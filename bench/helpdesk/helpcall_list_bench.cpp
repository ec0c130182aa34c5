// GetHelpCallsSummary over 100,000 help calls of 11,000 customers: page 10 of 100 rows, open
// calls filtered by subject and ordered by date, through proxy, HTTP on 127.0.0.1, host, server
// library and service, beside the same two statements (count and page) on bare libpq; and the
// unfiltered list's page 1 against its page 1,000. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "bench/helpdesk/helpcall_scene.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/filter_sql.h"
#include "vex/data/paged_select.h"

namespace vex::service::testing {
namespace {

using contract::TActivityFilter;
using contract::TOwnerFilter;
using contract::TResultCode;

constexpr int kPage = 10;
constexpr int kPageSize = 100;
constexpr char kOrder[] = "DateOpened DESC";
constexpr char kSubject[] = "%printer%";

struct LoggedOn {
  explicit LoggedOn(HelpcallScene& scene) : client(scene.host.Url()) {
    if (client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, user) != TResultCode::VEX_RESULT_OK) {
      throw std::runtime_error("logon refused");
    }
  }
  ServiceClient client;
  std::unique_ptr<contract::TUser> user;
};

void BM_HelpCallsSummaryOverHttp(benchmark::State& state) {
  LoggedOn session(TheHelpcallScene());
  const auto filter = LikeFilter("Subject", kSubject);
  for (auto _ : state) {
    std::int32_t total = 0;
    TResultCode code{};
    auto page = session.client->GetHelpCallsSummary(session.user->AuthenticationCode, kPage, kPageSize, kOrder,
                                                    TOwnerFilter::oftAll, TActivityFilter::aftOpen, filter.get(),
                                                    total, code);
    if (code != TResultCode::VEX_RESULT_OK || total != kOpenPrinterCalls) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_HelpCallsSummaryOverHttp)->Unit(benchmark::kMillisecond);

// The statements the service runs for that page, with the status bound as it binds it.
void BM_HelpCallsSummaryBareLibpq(benchmark::State& state) {
  data::Schema schema;
  RegisterServiceSchema(schema);
  data::FilterCriteriaList filter;
  filter.items.push_back({"Subject", 6, {{false, std::string("'") + kSubject + "'"}}, false, {}});
  const std::string select = "SELECT * FROM ( " + schema.GetDataset("Helpcalls").sql +
                             " ) Z WHERE 1 = 1 AND Z.Status <> $1" + data::BuildCriteriaWhere(&filter, "Z", true);
  RunBareStatements(state, TheHelpcallScene().catalog,
                    {"SELECT COUNT(*) FROM ( " + select + " ) A",
                     data::PagedSelectSQL(select, kPage, kPageSize, kOrder, kOpenPrinterCalls)},
                    {{"1"}});
}
BENCHMARK(BM_HelpCallsSummaryBareLibpq)->Unit(benchmark::kMillisecond);

// The whole list by date, at page state.range(0) of 100.
void BM_HelpCallsSummaryDeepPageOverHttp(benchmark::State& state) {
  LoggedOn session(TheHelpcallScene());
  const auto page_number = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    std::int32_t total = 0;
    TResultCode code{};
    auto page = session.client->GetHelpCallsSummary(session.user->AuthenticationCode, page_number, kPageSize, kOrder,
                                                    TOwnerFilter::oftAll, TActivityFilter::aftAll, nullptr, total,
                                                    code);
    if (code != TResultCode::VEX_RESULT_OK || total != kCalls) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_HelpCallsSummaryDeepPageOverHttp)->Arg(1)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex::service::testing

BENCHMARK_MAIN();
