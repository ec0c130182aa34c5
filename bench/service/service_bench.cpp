// Logon, and one page of a filtered list (page 10 of 100 rows out of 100,000 knowledge-base
// articles) through proxy, HTTP on 127.0.0.1, host, server library and service, beside the same
// two statements (count and page) run with bare libpq. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/service/bench_service.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/filter_sql.h"
#include "vex/data/paged_select.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kArticles = 100'000;
constexpr int kPage = 10;
constexpr int kPageSize = 100;
constexpr char kOrder[] = "Subject DESC";

// A served service with its administrator and the articles; made once for every benchmark.
struct Scene : BenchService {
  Scene() {
    category = std::stoi(QueryValue(catalog, "INSERT INTO qmCategories (Category) VALUES ('Bench') RETURNING Id"));
    QueryValue(catalog, "INSERT INTO qmArticles (OwnerId, CategoryId, Subject, Article) SELECT "
                        "(SELECT min(ProfileId) FROM qmUserConfigs), " + std::to_string(category) +
                        ", 'Article ' || n || CASE WHEN n % 2 = 0 THEN ' printer' ELSE ' network' END, "
                        "repeat('text ', 20) FROM generate_series(1, " + std::to_string(kArticles) + ") n");
    QueryValue(catalog, "ANALYZE");
  }
  std::int32_t category = 0;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_LogonOverHttp(benchmark::State& state) {
  ServiceClient client(TheScene().host.Url());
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
                    std::to_string(scene.category));
}
BENCHMARK(BM_PagedFilteredListBareLibpq)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex::service::testing

BENCHMARK_MAIN();
