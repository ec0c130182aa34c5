// Page 1 of 100 help calls, newest first, over 10,000 and over 1,000,000 calls of the same 10,000
// customers: GetHelpCallsSummary through proxy, HTTP on 127.0.0.1, host, server library and
// service (its count kept from the call before, the list being unchanged), beside the page
// statement alone on bare libpq. A page should cost the page, not the table: compare each size's
// medians with the other's (--benchmark_repetitions=3). The service's host serves one catalog at a
// time, so a size's benchmarks serve it anew; the catalogs are made once, a million calls taking
// a minute or so. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "bench/helpdesk/helpcall_scene.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/paged_select.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kSmall = 10'000;
constexpr int kLarge = 1'000'000;
constexpr int kCustomerContacts = 9'000;
constexpr int kCustomerOrganizations = 1'000;
constexpr int kPageSize = 100;
constexpr char kOrder[] = "DateOpened DESC";

// The catalog of `calls` help calls, made on first use.
const std::string& Catalog(int calls) {
  static std::map<int, std::string> catalogs;
  auto [at, made] = catalogs.try_emplace(calls);
  if (made) {
    at->second = ReadyDatabase();
    FillHelpcalls(at->second, calls, kCustomerContacts, kCustomerOrganizations);
  }
  return at->second;
}

// The service serving one catalog, with its administrator logged on.
struct Served {
  explicit Served(const std::string& catalog) {
    ServiceClient setup(host.Url());
    if (setup->InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), "") != TResultCode::VEX_RESULT_OK ||
        setup->InitializeAdminUser("Admin", "pw", "") != TResultCode::VEX_RESULT_OK ||
        client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, user) != TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("the service did not set up");
  }
  HostedService host;
  ServiceClient client{host.Url()};
  std::unique_ptr<contract::TUser> user;
};

// The service serving now, if any.
std::unique_ptr<Served>& Serving() {
  static std::unique_ptr<Served> served;
  return served;
}

// The service over the catalog of `calls`; the one serving another catalog goes first.
Served& ServedOver(int calls) {
  static int serving = 0;
  if (serving != calls) {
    Serving().reset();
    Serving() = std::make_unique<Served>(Catalog(calls));
    serving = calls;
  }
  return *Serving();
}

std::int32_t PageOverHttp(Served& served, std::int32_t& total) {
  TResultCode code{};
  auto page = served.client->GetHelpCallsSummary(served.user->AuthenticationCode, 1, kPageSize, kOrder,
                                                 contract::TOwnerFilter::oftAll, contract::TActivityFilter::aftAll,
                                                 nullptr, total, code);
  benchmark::DoNotOptimize(page);
  return code == TResultCode::VEX_RESULT_OK ? total : -1;
}

void BM_HelpcallPageOverHttp(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  Served& served = ServedOver(calls);
  std::int32_t total = 0;
  PageOverHttp(served, total);  // the count, kept for the calls that follow
  for (auto _ : state) {
    if (PageOverHttp(served, total) != calls) state.SkipWithError("wrong answer");
  }
}
BENCHMARK(BM_HelpcallPageOverHttp)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

// The statement the service runs for that page.
void BM_HelpcallPageStatementBareLibpq(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  data::Schema schema;
  RegisterServiceSchema(schema);
  const std::string select = "SELECT * FROM ( " + schema.GetDataset("Helpcalls").sql + " ) Z WHERE 1 = 1";
  RunBareStatements(state, Catalog(calls), {data::PagedSelectSQL(select, 1, kPageSize, kOrder, calls)}, {{}});
}
BENCHMARK(BM_HelpcallPageStatementBareLibpq)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vex::service::testing

// The service stops before main returns: a static made before the server library was loaded
// would outlive the library's own statics.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  vex::service::testing::Serving().reset();
  benchmark::Shutdown();
  return 0;
}
