// Page 50 of 100 rows, ordered and filtered by two criteria, over a table of 100,000 rows:
// once through the data layer (pooled connection, filter and paging SQL, rows read into the
// dataset's fields, written as a dataset stream) and once as the same statement with bare libpq
// whose cells are only touched. Prints both and their ratio.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <map>

#include "vex/data/connection_pool.h"
#include "vex/data/filter_sql.h"
#include "vex/data/paged_select.h"
#include "vex/data/schema.h"
#include "vex/data/stream.h"

namespace {

using namespace vex::data;

constexpr int kTableRows = 100'000;
constexpr int kPage = 50;
constexpr int kPageSize = 100;
const char* const kOrder = "Name ASC";
const char* const kSelect = "SELECT * FROM (SELECT Id, Name, Category, Amount, IsOpen, Created, Notes "
                            "FROM vex_bench_items) Z WHERE 1 = 1";

// Empty settings: libpq takes host, port, user and database from the PG* variables.
const ConnectionSettings kServer{};

Fields ItemFields() {
  return {{"Id", FieldType::kInt32, 0, kFieldKey},   {"Name", FieldType::kString, 100, 0},
          {"Category", FieldType::kInt32, 0, 0},     {"Amount", FieldType::kDouble, 0, 0},
          {"IsOpen", FieldType::kBoolean, 0, 0},     {"Created", FieldType::kDateTime, 0, 0},
          {"Notes", FieldType::kMemo, 0, 0}};
}

FilterCriteriaList TwoCriteria() {
  return {0, {{"Category", 0, {{false, "3"}}, false, {}}, {"Amount", 5, {{false, "50"}}, false, {}}}};
}

std::string PageStatement() {
  const FilterCriteriaList filter = TwoCriteria();
  return PagedSelectSQL(std::string(kSelect) + BuildCriteriaWhere(&filter, "Z", true), kPage, kPageSize, kOrder);
}

void CreateTable() {
  Connection db(kServer);
  const QueryResult existing = db.Execute(
      "SELECT count(*) FROM pg_class WHERE relname = 'vex_bench_items'");
  if (existing.Text(0, 0) == "1" && db.Execute("SELECT count(*) FROM vex_bench_items").Text(0, 0) ==
                                        std::to_string(kTableRows)) {
    return;
  }
  db.ExecuteBatch(
      "DROP TABLE IF EXISTS vex_bench_items;"
      "CREATE TABLE vex_bench_items (Id integer PRIMARY KEY, Name varchar(100), Category integer,"
      " Amount numeric(19,4), IsOpen smallint, Created timestamp(3), Notes text);"
      "INSERT INTO vex_bench_items SELECT i, 'Item ' || md5(i::text), i % 10, (i * 37 % 1000) / 10.0,"
      " i % 2, timestamp '2020-01-01' + i * interval '1 minute', 'Note of item ' || i"
      " FROM generate_series(1, " + std::to_string(kTableRows) + ") i;"
      "ANALYZE vex_bench_items;");
}

void BM_PagedListThroughDataLayer(benchmark::State& state) {
  ConnectionPool pool;
  const Fields fields = ItemFields();
  std::size_t bytes = 0;
  for (auto _ : state) {
    PooledConnection connection = pool.Acquire(kServer);
    StreamWriter writer;
    writer.Add(OpenQuery(*connection, PageStatement(), {}, "Items", fields));
    const std::string stream = std::move(writer).Finish();
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
}

void BM_PagedListBareLibpq(benchmark::State& state) {
  PGconn* conn = PQconnectdb("");
  const std::string sql = PageStatement();
  std::size_t cells = 0;
  for (auto _ : state) {
    PGresult* result = PQexecParams(conn, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
      state.SkipWithError(PQresultErrorMessage(result));
      PQclear(result);
      break;
    }
    std::size_t length = 0;
    for (int r = 0; r < PQntuples(result); ++r) {
      for (int c = 0; c < PQnfields(result); ++c) length += static_cast<std::size_t>(PQgetlength(result, r, c));
    }
    cells = length;
    benchmark::DoNotOptimize(length);
    PQclear(result);
  }
  state.counters["text_bytes"] = static_cast<double>(cells);
  PQfinish(conn);
}

BENCHMARK(BM_PagedListThroughDataLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagedListBareLibpq)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print the ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    auto layer = times_.find("BM_PagedListThroughDataLayer");
    auto bare = times_.find("BM_PagedListBareLibpq");
    if (layer == times_.end() || bare == times_.end() || bare->second <= 0) return;
    std::printf("data layer / bare libpq: %.3f (target at most 1.3)\n", layer->second / bare->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CreateTable();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
