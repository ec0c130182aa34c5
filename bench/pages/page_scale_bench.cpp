// The main window's pages as it asks for each of them: page 1 of 100 in the list's default order
// and selection (the Inbox newest first, the folder tree, the alerts it lists, the start page's
// counters, the active help calls newest first, the machines by name), over the binary channel
// from outside to vexserverd on 127.0.0.1. Two catalogues on one cluster, each served by a program
// of its own: 10,000 help calls, messages, machines and alerts, and 1,000,000 of each (a few
// minutes to make). A page costs the page, not the table, when its large case is close to its
// small one, warm (nothing changed since the page before) and after each write that users make
// before they meet it (committed by another connection between the calls, outside the timing): a
// row of what it shows, a message read or unread again for the folder tree, and for the alerts and
// the start page an audit of a machine, one that changed its columns and one that found a new
// program and a new disk, written as the audit writes them with their alerts. Beside each page, its
// statement (for the start page its counts) on bare libpq. Then one save of 20,000 help calls
// (UpdateData, a delta changing each call's priority) on two catalogues of their own, one of them
// without the triggers that keep the help calls' totals. The cases run three times in a random
// order, so that large and small alternate, and the medians are reported. Run under
// scripts/with-postgres; --explain prints the plans of the bare statements.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/helpdesk/helpcall_scene.h"
#include "bench/pages/page_catalog.h"
#include "bench/service/bench_service.h"
#include "server/schema/tests/test_database.h"
#include "server/service/core/data_readers.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/server_program.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"
#include "vex/data/named_params.h"
#include "vex/data/paged_select.h"
#include "vex/data/schema.h"
#include "vex/data/transaction.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kPageSize = 100;
constexpr int kInbox = -1;

struct Scale {
  const char* name;
  CatalogSize size;
};
constexpr std::array kScales = {Scale{"10k", {10'000, 10'000}}, Scale{"1M", {1'000'000, 1'000'000}}};

// A catalogue served by vexserverd, filled once its administrator is logged on, and a connection of
// its own for the writes between pages.
struct Site {
  explicit Site(const std::function<void(const std::string&)>& fill) : catalog(ReadyDatabase()) {
    if (StatusOnceServing(client) != contract::TServerStatus::SERVER_STATUS_DATABASE_FAILED ||
        client->InitializeDatabaseSettings("", ClusterServer(), catalog, ClusterUser(), "") !=
            TResultCode::VEX_RESULT_OK ||
        client->InitializeAdminUser("Admin", "pw", "") != TResultCode::VEX_RESULT_OK ||
        client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, admin) != TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("the server did not set up");
    fill(catalog);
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
  if (!site)
    site =
        std::make_unique<Site>([scale](const std::string& catalog) { FillPageCatalog(catalog, kScales[scale].size); });
  return *site;
}

// A list page's answer is right when it holds rows and a total.
bool ListAnswered(const std::unique_ptr<rpc::Binary>& page, std::int32_t total, TResultCode code) {
  return code == TResultCode::VEX_RESULT_OK && page && !page->data.empty() && total > kPageSize;
}

// A list that takes no more than its page, order and filters.
using PagedList = std::unique_ptr<rpc::Binary> (contract::IVexService::*)(const std::string&, std::int32_t,
                                                                          std::int32_t, const std::string&,
                                                                          const contract::TqmFilterCriteriaList*,
                                                                          std::int32_t&, TResultCode&);

std::function<bool(Site&)> Paged(PagedList list, const char* order) {
  return [list, order](Site& site) {
    std::int32_t total = 0;
    TResultCode code{};
    auto page = (*site.client.proxy.*list)(site.Token(), 1, kPageSize, order, nullptr, total, code);
    return ListAnswered(page, total, code);
  };
}

// A change made between two calls of a page, its statements in one transaction; $1 picks the row
// among `rows_of` the catalogue's.
struct Write {
  const char* name;
  std::vector<const char*> statements;
  int CatalogSize::*rows_of;
};

struct Page {
  const char* name;
  std::function<bool(Site&)> call;                 // true when the answer is right
  std::vector<Write> writes;                       // the first to what the page shows
  std::string bare;                                // the page's statement, or what it counts, with its named parameters
  std::map<std::string, std::string> bare_values;  // by name, as text
};

// The statement the service runs for page 1 of the dataset's rows where `condition` holds.
std::string PageOf(const char* dataset, const std::string& condition, const char* order) {
  static const data::Schema schema = [] {
    data::Schema made;
    RegisterServiceSchema(made);
    return made;
  }();
  const data::DatasetDef& def = schema.GetDataset(dataset);
  return PageStatement(def, "SELECT * FROM ( " + def.sql + " ) Z WHERE " + condition, {1, kPageSize, order},
                       kPageSize * 100);
}

const Write kCallWrite{
    "write", {"UPDATE qmHelpcalls SET Priority = Priority % 5 + 1 WHERE Id = (SELECT min(Id) FROM qmHelpcalls) + $1"},
    &CatalogSize::rows};
// What an audit writes to the machine it audited.
const Write kAuditWrite{
    "audit",
    {"UPDATE qmMachines SET LastAudited = LOCALTIMESTAMP, IsAudited = 1, "
     "TotalPhysicalMemory = TotalPhysicalMemory + 1 WHERE Id = (SELECT min(Id) FROM qmMachines) + $1"},
    &CatalogSize::rows};
// What an audit that found a new program and a new disk writes: the machine's columns, the
// installation, the device with its disk row in one statement, then their new-component alerts.
const Write kAuditAddingWrite{
    "audit_adding",
    {"UPDATE qmMachines SET LastAudited = LOCALTIMESTAMP, IsAudited = 1, AlertStatus = 1 "
     "WHERE Id = (SELECT min(Id) FROM qmMachines) + $1::integer",
     "INSERT INTO qmMachinesSoftware (MachineId, SoftwareId, Description, WmiId, IsAudited, AlertStatus) "
     "SELECT (SELECT min(Id) FROM qmMachines) + $1::integer, min(Id), 'Added', 'sw-added-' || $1::integer, 1, 1 "
     "FROM qmSoftware",
     "WITH d AS (INSERT INTO qmPNPDevices (MachineId, DeviceType, Description, WmiId, IsAudited, AlertStatus) "
     "VALUES ((SELECT min(Id) FROM qmMachines) + $1::integer, 'qmDisks', 'Added disk', "
     "'disk-added-' || $1::integer, 1, 1) RETURNING Id) "
     "INSERT INTO qmDisks (PNPDeviceId, DiskSize) SELECT Id, 500000000000 FROM d",
     "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo) "
     "SELECT m.Id, i.ItemId, i.ItemType, i.Description, 1, LOCALTIMESTAMP "
     "FROM (SELECT (SELECT min(Id) FROM qmMachines) + $1::integer AS Id) m, (VALUES "
     "(currval(pg_get_serial_sequence('qmmachinessoftware', 'id')), 'qmMachinesSoftwareEx', 'Added'), "
     "(currval(pg_get_serial_sequence('qmdisks', 'id')), 'qmPNPDevicesDisks', 'Added disk')) "
     "i(ItemId, ItemType, Description)"},
    &CatalogSize::rows};
// A message read, or marked unread again.
const Write kReadFlip{"read_flip",
                      {"UPDATE qmMessages SET Status = 1 - Status WHERE Id = (SELECT min(Id) FROM qmMessages "
                       "WHERE Status IN (0, 1) AND Id >= (SELECT min(Id) FROM qmMessages) + $1)"},
                      &CatalogSize::rows};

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
       {{"write",
         {"UPDATE qmMessages SET Priority = Priority % 3 + 1 WHERE Id = (SELECT min(Id) FROM qmMessages) + $1"},
         &CatalogSize::rows}},
       PageOf("FolderMessages", "1 = 1", "DateSent Desc"),
       {{"aFolderId", std::to_string(kInbox)}, {"aTimeOffset", "0"}}},
      {"Folders",
       [](Site& site) {
         std::int32_t total = 0;
         TResultCode code{};
         auto page = site.client->GetFolders(site.Token(), 1, kPageSize, "Description ASC", total, code);
         return code == TResultCode::VEX_RESULT_OK && page && !page->data.empty() && total > 0;
       },
       {kReadFlip},
       PageOf("Folders", "1 = 1", "Description ASC"),
       {}},
      {"Alerts",
       Paged(&contract::IVexService::GetAlertsSummary, "AlertTimeInfo ASC"),
       {{"write", {"UPDATE qmAlerts SET Sent = 1 - Sent WHERE Id = (SELECT min(Id) FROM qmAlerts) + $1"},
         &CatalogSize::alerts},
        kAuditWrite,
        kAuditAddingWrite},
       PageOf("AlertSummary", "Z.AlertType <> 3", "AlertTimeInfo ASC"),
       {}},
      {"StartPage",
       [](Site& site) {
         std::unique_ptr<contract::TVEXToday> today;
         return site.client->GetVEXToday(site.Token(), today) == TResultCode::VEX_RESULT_OK && today &&
                today->OpenHelpcalls > 0;
       },
       {kCallWrite, kAuditWrite, kAuditAddingWrite},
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
       {kCallWrite},
       PageOf("Helpcalls", "1 = 1 AND Z.Status <> :aClosed", "DateOpened Desc"),
       {{"aClosed", std::to_string(static_cast<int>(contract::TCallStatus::hcsClosed))}}},
      {"Machines",
       Paged(&contract::IVexService::GetMachineSummary, "MachineName ASC"),
       {{"write",
         {"UPDATE qmMachines SET Description = 'Changed ' || $1::integer WHERE Id = (SELECT min(Id) FROM qmMachines) + "
          "$1"},
         &CatalogSize::rows}},
       PageOf("MachineSummary", "1 = 1", "MachineName ASC"),
       {}},
  };
  return pages;
}

// The page warm, or after `write` each time when there is one.
void PageOverHttp(benchmark::State& state, const Page& page, std::size_t scale, const Write* write) {
  Site& site = SiteOf(scale);
  std::int64_t step = 0;
  // The first call counts what a later one may keep.
  if (!page.call(site)) state.SkipWithError("wrong answer");
  for (auto _ : state) {
    if (write) {
      state.PauseTiming();
      // Rows spread over the table, a different one each time.
      const int rows = kScales[scale].size.*write->rows_of;
      const data::Value row(static_cast<std::int32_t>(++step * 7919 % rows));
      data::RunInTransaction(*site.writer, [&](data::Connection& db) {
        for (const char* statement : write->statements) db.Execute(statement, {row});
      });
      state.ResumeTiming();
    }
    if (!page.call(site)) state.SkipWithError("wrong answer");
  }
}

// The page's bare statement with its values in $n order.
std::pair<std::string, std::vector<std::string>> BareStatement(const Page& page) {
  const data::ParsedSql sql = data::ParseNamedParameters(page.bare);
  std::vector<std::string> values;
  for (const std::string& name : sql.params) values.push_back(page.bare_values.at(name));
  return {sql.text, values};
}

void StatementBareLibpq(benchmark::State& state, const Page& page, std::size_t scale) {
  const auto [sql, values] = BareStatement(page);
  RunBareStatements(state, SiteOf(scale).catalog, {sql}, {values});
}

// What the database does for each bare statement, run once on each catalogue.
void ExplainStatements() {
  for (std::size_t scale = 0; scale < kScales.size(); ++scale) {
    for (const Page& page : Pages()) {
      const auto [sql, texts] = BareStatement(page);
      const std::vector<data::Value> values(texts.begin(), texts.end());
      const data::QueryResult plan = SiteOf(scale).writer->Execute("EXPLAIN (ANALYZE, BUFFERS) " + sql, values);
      std::printf("%s at %s:\n", page.name, kScales[scale].name);
      for (int row = 0; row < plan.RowCount(); ++row) std::printf("  %s\n", std::string(plan.Text(row, 0)).c_str());
    }
  }
}

constexpr int kDeltaCalls = 20'000;

// A catalogue of the delta's calls, with the triggers that keep their totals or without them, and
// the deltas that move every priority there and back, sent in turn.
struct DeltaSite {
  explicit DeltaSite(bool kept_totals)
      : site([kept_totals](const std::string& catalog) {
          FillHelpcalls(catalog, kDeltaCalls, 1'000, 100);
          if (kept_totals) return;
          for (const char* trigger :
               {"qmKeptCounts_Insert", "qmKeptCounts_Update", "qmKeptCounts_Delete", "qmKeptCounts_Truncate"})
            QueryValue(catalog, std::string("DROP TRIGGER ") + trigger + " ON qmHelpcalls");
        }),
        deltas(PriorityDeltas(site.catalog)) {
    if (deltas[0].changes.size() != kDeltaCalls) throw std::runtime_error("the catalogue holds the wrong calls");
  }
  Site site;
  std::array<data::Delta, 2> deltas;
  std::size_t next = 0;
};

std::array<std::unique_ptr<DeltaSite>, 2>& DeltaSites() {
  static std::array<std::unique_ptr<DeltaSite>, 2> sites;
  return sites;
}

DeltaSite& DeltaSiteOf(bool kept_totals) {
  std::unique_ptr<DeltaSite>& site = DeltaSites()[kept_totals];
  if (!site) site = std::make_unique<DeltaSite>(kept_totals);
  return *site;
}

void DeltaOverHttp(benchmark::State& state, bool kept_totals) {
  DeltaSite& delta = DeltaSiteOf(kept_totals);
  for (auto _ : state) {
    state.PauseTiming();
    const auto sent = Encoded({delta.deltas[delta.next++ % 2]});
    state.ResumeTiming();
    TResultCode code{};
    const data::DataStream answer = Decoded(delta.site.client->UpdateData(delta.site.Token(), sent.get(), code));
    if (code != TResultCode::VEX_RESULT_OK) state.SkipWithError("update refused");
    for (const data::Delta& left : answer.Deltas()) {
      if (!left.changes.empty()) state.SkipWithError("a change failed");
    }
  }
}

void RegisterCases() {
  for (const Page& page : Pages()) {
    for (std::size_t scale = 0; scale < kScales.size(); ++scale) {
      const std::string name = std::string(page.name) + "/" + kScales[scale].name;
      benchmark::RegisterBenchmark(
          ("PageOverHttp/" + name + "/warm").c_str(),
          [&page, scale](benchmark::State& state) { PageOverHttp(state, page, scale, nullptr); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      for (const Write& write : page.writes) {
        benchmark::RegisterBenchmark(
            ("PageOverHttp/" + name + "/after_" + write.name).c_str(),
            [&page, scale, &write](benchmark::State& state) { PageOverHttp(state, page, scale, &write); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
      benchmark::RegisterBenchmark(("StatementBareLibpq/" + name).c_str(),
                                   [&page, scale](benchmark::State& state) { StatementBareLibpq(state, page, scale); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  for (const bool kept_totals : {true, false}) {
    benchmark::RegisterBenchmark(
        (std::string("DeltaOverHttp/20000_calls/") + (kept_totals ? "kept_totals" : "no_kept_totals")).c_str(),
        [kept_totals](benchmark::State& state) { DeltaOverHttp(state, kept_totals); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
  }
}

}  // namespace
}  // namespace vex::service::testing

// Three repetitions in a random order, medians only, unless the command line says otherwise;
// --explain first prints the bare statements' plans as run. The servers stop before main returns.
int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  char repetitions[] = "--benchmark_repetitions=3", interleaved[] = "--benchmark_enable_random_interleaving=true",
       aggregates[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {repetitions, interleaved, aggregates});
  bool explain = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--explain") {
      explain = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  if (explain) vex::service::testing::ExplainStatements();
  vex::service::testing::RegisterCases();
  benchmark::RunSpecifiedBenchmarks();
  vex::service::testing::Sites() = {};
  vex::service::testing::DeltaSites() = {};
  benchmark::Shutdown();
  return 0;
}
