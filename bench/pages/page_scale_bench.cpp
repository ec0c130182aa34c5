// The main window's pages as it asks for each of them: page 1 of 100 in the list's default order
// and selection (the Inbox newest first, the alerts it lists, the start page's counters, the
// active help calls newest first, the machines by name), over the binary channel from outside to
// vexserverd on 127.0.0.1. Two catalogues on one cluster, each served by a program of its own:
// 10,000 help calls, messages and machines with 1,000 alerts, and 1,000,000 of each with 100,000
// alerts (a minute or so to make). A page costs the page, not the table, when its large case is
// close to its small one, warm (nothing changed since the page before) and after a one-row write
// to what it shows (committed by another connection between the calls, outside the timing).
// Beside each page, its statement (for the start page its counts) on bare libpq. The cases run
// three times in a random order, so that large and small alternate, and the medians are
// reported. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/pages/page_catalog.h"
#include "bench/service/bench_service.h"
#include "server/schema/tests/test_database.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/server_program.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"
#include "vex/data/named_params.h"
#include "vex/data/paged_select.h"
#include "vex/data/schema.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kPageSize = 100;
constexpr int kInbox = -1;

struct Scale {
  const char* name;
  CatalogSize size;
};
constexpr std::array kScales = {Scale{"10k", {10'000, 1'000}}, Scale{"1M", {1'000'000, 100'000}}};

// A catalogue served by vexserverd, its administrator logged on, and a connection of its own for
// the writes between pages.
struct Site {
  explicit Site(const Scale& scale) : catalog(ReadyDatabase()) {
    if (StatusOnceServing(client) != contract::TServerStatus::SERVER_STATUS_DATABASE_FAILED ||
        client->InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), "") != TResultCode::VEX_RESULT_OK ||
        client->InitializeAdminUser("Admin", "pw", "") != TResultCode::VEX_RESULT_OK ||
        client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, admin) != TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("the server did not set up");
    FillPageCatalog(catalog, scale.size);
    writer = std::make_unique<data::Connection>(schema::testing::On(catalog));
  }
  const std::string& Token() const { return admin->AuthenticationCode; }

  std::string catalog;
  ServerProgram program;
  ServiceClient client{program.Url()};
  std::unique_ptr<contract::TUser> admin;
  std::unique_ptr<data::Connection> writer;
};

std::array<std::unique_ptr<Site>, kScales.size()>& Sites() {
  static std::array<std::unique_ptr<Site>, kScales.size()> sites;
  return sites;
}

Site& SiteOf(std::size_t scale) {
  std::unique_ptr<Site>& site = Sites()[scale];
  if (!site) site = std::make_unique<Site>(kScales[scale]);
  return *site;
}

// A list page's answer is right when it holds rows and a total.
bool ListAnswered(const std::unique_ptr<rpc::Binary>& page, std::int32_t total, TResultCode code) {
  return code == TResultCode::VEX_RESULT_OK && page && !page->data.empty() && total > kPageSize;
}

// A list that takes no more than its page, order and filters.
using PagedList = std::unique_ptr<rpc::Binary> (contract::IVexService::*)(
    const std::string&, std::int32_t, std::int32_t, const std::string&, const contract::TqmFilterCriteriaList*,
    std::int32_t&, TResultCode&);

std::function<bool(Site&)> Paged(PagedList list, const char* order) {
  return [list, order](Site& site) {
    std::int32_t total = 0;
    TResultCode code{};
    auto page = (*site.client.proxy.*list)(site.Token(), 1, kPageSize, order, nullptr, total, code);
    return ListAnswered(page, total, code);
  };
}

struct Page {
  const char* name;
  std::function<bool(Site&)> call;  // true when the answer is right
  // A one-row change to what the page shows; $1 picks the row among `rows_of` the catalogue's.
  const char* write;
  int CatalogSize::*rows_of;
  std::string bare;  // the page's statement, or what it counts, with its named parameters
  std::map<std::string, std::string> bare_values;  // by name, as text
};

const std::string& DatasetSql(const char* name) {
  static const data::Schema schema = [] {
    data::Schema made;
    RegisterServiceSchema(made);
    return made;
  }();
  return schema.GetDataset(name).sql;
}

std::string PageStatement(const char* dataset, const std::string& condition, const char* order) {
  return data::PagedSelectSQL("SELECT * FROM ( " + DatasetSql(dataset) + " ) Z WHERE " + condition, 1, kPageSize, order,
                              kPageSize * 100);
}

constexpr char kCallWrite[] =
    "UPDATE qmHelpcalls SET Priority = Priority % 5 + 1 WHERE Id = (SELECT min(Id) FROM qmHelpcalls) + $1";

const std::vector<Page>& Pages() {
  static const std::vector<Page> pages = {
      {"Inbox",
       [](Site& site) {
         std::int32_t total = 0;
         TResultCode code{};
         auto page = site.client->GetFolderMessagesDA(site.Token(), kInbox, 1, kPageSize, "DateSent Desc", nullptr,
                                                      total, code);
         return ListAnswered(page, total, code);
       },
       "UPDATE qmMessages SET Priority = Priority % 3 + 1 WHERE Id = (SELECT min(Id) FROM qmMessages) + $1",
       &CatalogSize::rows, PageStatement("FolderMessages", "1 = 1", "DateSent Desc"),
       {{"aFolderId", std::to_string(kInbox)}, {"aTimeOffset", "0"}}},
      {"Alerts", Paged(&contract::IVexService::GetAlertsSummary, "AlertTimeInfo ASC"),
       "UPDATE qmAlerts SET Sent = 1 - Sent WHERE Id = (SELECT min(Id) FROM qmAlerts) + $1", &CatalogSize::alerts,
       PageStatement("AlertSummary", "Z.AlertType <> 3", "AlertTimeInfo ASC"), {}},
      {"StartPage",
       [](Site& site) {
         std::unique_ptr<contract::TVEXToday> today;
         return site.client->GetVEXToday(site.Token(), today) == TResultCode::VEX_RESULT_OK && today &&
                today->OpenHelpcalls > 0;
       },
       kCallWrite, &CatalogSize::rows,
       "SELECT (SELECT count(*) FROM qmMessages WHERE Status = 0 AND IsArchived = 0 AND FolderId = -1), "
       "(SELECT count(*) FROM qmHelpcalls WHERE IsArchived = 0 AND Status <> 1), "
       "(SELECT count(*) FROM qmMachines WHERE IsArchived = 0), (SELECT count(*) FROM qmAlerts)",
       {}},
      {"Helpcalls",
       [](Site& site) {
         std::int32_t total = 0;
         TResultCode code{};
         auto page = site.client->GetHelpCallsSummary(site.Token(), 1, kPageSize, "DateOpened Desc",
                                                      contract::TOwnerFilter::oftAll,
                                                      contract::TActivityFilter::aftActive, nullptr, total, code);
         return ListAnswered(page, total, code);
       },
       kCallWrite, &CatalogSize::rows, PageStatement("Helpcalls", "1 = 1 AND Z.Status <> :aClosed", "DateOpened Desc"),
       {{"aClosed", std::to_string(static_cast<int>(contract::TCallStatus::hcsClosed))}}},
      {"Machines", Paged(&contract::IVexService::GetMachineSummary, "MachineName ASC"),
       "UPDATE qmMachines SET Description = 'Changed ' || $1::integer WHERE Id = (SELECT min(Id) FROM qmMachines) + $1",
       &CatalogSize::rows, PageStatement("MachineSummary", "1 = 1", "MachineName ASC"), {}},
  };
  return pages;
}

void PageOverHttp(benchmark::State& state, const Page& page, std::size_t scale, bool after_write) {
  Site& site = SiteOf(scale);
  const int rows = kScales[scale].size.*page.rows_of;
  std::int64_t step = 0;
  // The first call counts what a later one may keep.
  if (!page.call(site)) state.SkipWithError("wrong answer");
  for (auto _ : state) {
    if (after_write) {
      state.PauseTiming();
      // Rows spread over the table, a different one each time.
      site.writer->Execute(page.write, {data::Value(static_cast<std::int32_t>(++step * 7919 % rows))});
      state.ResumeTiming();
    }
    if (!page.call(site)) state.SkipWithError("wrong answer");
  }
}

void StatementBareLibpq(benchmark::State& state, const Page& page, std::size_t scale) {
  const data::ParsedSql sql = data::ParseNamedParameters(page.bare);
  std::vector<std::string> values;
  for (const std::string& name : sql.params) values.push_back(page.bare_values.at(name));
  RunBareStatements(state, SiteOf(scale).catalog, {sql.text}, {values});
}

void RegisterCases() {
  for (const Page& page : Pages()) {
    for (std::size_t scale = 0; scale < kScales.size(); ++scale) {
      const std::string name = std::string(page.name) + "/" + kScales[scale].name;
      for (const bool after_write : {false, true}) {
        benchmark::RegisterBenchmark(("PageOverHttp/" + name + (after_write ? "/after_write" : "/warm")).c_str(),
                                     [&page, scale, after_write](benchmark::State& state) {
                                       PageOverHttp(state, page, scale, after_write);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
      benchmark::RegisterBenchmark(("StatementBareLibpq/" + name).c_str(),
                                   [&page, scale](benchmark::State& state) { StatementBareLibpq(state, page, scale); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
}

}  // namespace
}  // namespace vex::service::testing

// Three repetitions in a random order, medians only, unless the command line says otherwise. The
// servers stop before main returns.
int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  char repetitions[] = "--benchmark_repetitions=3", interleaved[] = "--benchmark_enable_random_interleaving=true",
       aggregates[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {repetitions, interleaved, aggregates});
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  vex::service::testing::RegisterCases();
  benchmark::RunSpecifiedBenchmarks();
  vex::service::testing::Sites() = {};
  benchmark::Shutdown();
  return 0;
}
