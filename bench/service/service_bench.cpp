// Logon, and one page of a filtered list (page 10 of 100 rows out of 100,000 knowledge-base
// articles) through proxy, HTTP on 127.0.0.1, host, server library and service, beside the same
// two statements (count and page) run with bare libpq; and the trivial call (ServerVersion) to
// the service with a configured database, beside a bare cpp-httplib handler answering the same
// bytes; and ServerStatus on a site whose settings.ini refused the hint beside one that took it.
// Run under scripts/with-postgres.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "bench/service/bench_service.h"
#include "server/service/tests/support/linked_settings.h"
#include "server/service/tests/support/server_program.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "platform/host/tests/bare_http_server.h"
#include "vexlib/registry.h"
#include "vex/data/filter_sql.h"
#include "vex/data/paged_select.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kArticles = 100'000;
constexpr int kPage = 10;
constexpr int kPageSize = 100;
constexpr char kOrder[] = "Subject DESC";

BenchService& TheService() {
  static BenchService service;
  return service;
}

// The configured service with the articles the list benchmarks page through.
struct Scene {
  Scene() : host(TheService().host), catalog(TheService().catalog) {
    category = std::stoi(QueryValue(catalog, "INSERT INTO qmCategories (Category) VALUES ('Bench') RETURNING Id"));
    QueryValue(catalog, "INSERT INTO qmArticles (OwnerId, CategoryId, Subject, Article) SELECT "
                        "(SELECT min(ProfileId) FROM qmUserConfigs), " + std::to_string(category) +
                        ", 'Article ' || n || CASE WHEN n % 2 = 0 THEN ' printer' ELSE ' network' END, "
                        "repeat('text ', 20) FROM generate_series(1, " + std::to_string(kArticles) + ") n");
    QueryValue(catalog, "ANALYZE");
  }
  HostedService& host;
  const std::string& catalog;
  std::int32_t category = 0;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_LogonOverHttp(benchmark::State& state) {
  ServiceClient client(TheService().host.Url());
  for (auto _ : state) {
    std::unique_ptr<contract::TUser> user;
    if (client->Logon(contract::TSessionType::stWeb, "Admin", "pw", 0, user) != TResultCode::VEX_RESULT_OK) {
      state.SkipWithError("logon refused");
    }
  }
}
BENCHMARK(BM_LogonOverHttp)->Unit(benchmark::kMillisecond);

void BM_PagedFilteredListOverHttp(benchmark::State& state) {
  Scene& scene = TheScene();
  ServiceClient client(scene.host.Url());
  std::unique_ptr<contract::TUser> user;
  client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, user);
  const auto filter = LikeFilter("Subject", "%printer%");
  for (auto _ : state) {
    std::int32_t total = 0;
    TResultCode code{};
    auto page = client->GetCategoryArticlesDA(user->AuthenticationCode, scene.category, kPage, kPageSize, kOrder,
                                              filter.get(), total, code);
    if (code != TResultCode::VEX_RESULT_OK || total != kArticles / 2) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_PagedFilteredListOverHttp)->Unit(benchmark::kMillisecond);

// The statements the service runs for that page, with the category bound as it binds it.
void BM_PagedFilteredListBareLibpq(benchmark::State& state) {
  Scene& scene = TheScene();
  data::FilterCriteriaList filter;
  filter.items.push_back({"Subject", 6, {{false, "'%printer%'"}}, false, {}});
  const std::string select =
      "SELECT * FROM ( SELECT Id, OwnerId, CategoryId, DatePosted, Subject, Question, Article, DisplayOrder "
      "FROM qmArticles WHERE IsArchived = 0 ) Z WHERE Z.CategoryId = $1" +
      data::BuildCriteriaWhere(&filter, "Z", true);
  RunBareStatements(state, scene.catalog,
                    {"SELECT COUNT(*) FROM ( " + select + " ) A",
                     // The filter matches every second article: the count the service reads first.
                     data::PagedSelectSQL(select, kPage, kPageSize, kOrder, kArticles / 2)},
                    {{std::to_string(scene.category)}});
}
BENCHMARK(BM_PagedFilteredListBareLibpq)->Unit(benchmark::kMillisecond);

// A bare cpp-httplib server that answers every POST with the service's ServerVersion answer.
class BareVersionServer {
 public:
  BareVersionServer() : server_(host::testing::MakeBareHttpServer()) {
    const rpc::Bytes answer = rpc::HttpChannel(TheService().host.Url()).Dispatch(Request());
    server_->Post(".*", [body = std::string(answer.begin(), answer.end())](const httplib::Request&,
                                                                           httplib::Response& response) {
      response.set_content(body, "application/octet-stream");
    });
    url = "http://127.0.0.1:" + std::to_string(host::testing::BindBareHttpServer(*server_, "127.0.0.1", 0)) +
          "/vex/VexServer.dll/BIN";
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  ~BareVersionServer() {
    server_->stop();
    thread_.join();
  }
  static rpc::Bytes Request() {
    rpc::BinaryMessage message(contract::Registry());
    message.Initialize(rpc::MessageKind::Request, "VexService", "ServerVersion");
    return message.Finish();
  }
  std::string url;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
};

// ServerVersion round trips through the whole stack with a configured database, or through the
// bare handler; the bare/stack ratio of calls/s is the stack's per-call cost.
void ServerVersionRoundTrips(benchmark::State& state, bool through_stack) {
  static BareVersionServer bare;
  static const rpc::Bytes request = BareVersionServer::Request();
  rpc::HttpChannel channel(through_stack ? TheService().host.Url() : bare.url);
  for (auto _ : state) benchmark::DoNotOptimize(channel.Dispatch(request));
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(ServerVersionRoundTrips, stack, true)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(ServerVersionRoundTrips, bare, false)->ThreadRange(1, 8)->UseRealTime();

// A site's own server program on the benchmark's catalogue, its settings.ini with no "Patch
// Databases" line: one that takes the "0" its first look writes, or one that refuses it (a link
// to a file no write replaces).
class StatusSite {
 public:
  explicit StatusSite(bool refuses_writes)
      : program_("[Settings]\nDB Server=" + ClusterServer() + "\nDB Catalog=" + TheService().catalog +
                     "\nDB UserId=" + ClusterUser() + "\n",
                 [refuses_writes](const vex::testing::TempFolder& folder) {
                   if (refuses_writes) LinkSettingsToAFileNoWriteReplaces(folder.Path());
                 }) {
    ServiceClient client(program_.Url());
    if (StatusOnceServing(client) != contract::TServerStatus::SERVER_STATUS_OK)
      throw std::runtime_error("the site did not serve its catalogue");
  }
  std::string Url() const { return program_.Url(); }

 private:
  ServerProgram program_;
};

// ServerStatus round trips, which anyone may send without a logon, on a site whose settings.ini
// refused the hint beside one that took it (the baseline): the first costs no more.
void ServerStatusRoundTrips(benchmark::State& state, bool refused_hint) {
  static StatusSite written(false);
  static StatusSite refused(true);
  ServiceClient client(refused_hint ? refused.Url() : written.Url());
  for (auto _ : state) {
    if (client->ServerStatus() != contract::TServerStatus::SERVER_STATUS_OK) state.SkipWithError("not served");
  }
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(ServerStatusRoundTrips, hint_written, false)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_CAPTURE(ServerStatusRoundTrips, hint_refused, true)->ThreadRange(1, 8)->UseRealTime();

}  // namespace
}  // namespace vex::service::testing

BENCHMARK_MAIN();
