// One page of 100 rows, as the service reads it (the count, then the page read from the nearer
// end of the order, its rows read into the dataset's fields and written as a dataset stream),
// over tables of 10,000, 100,000 and 1,000,000 rows ordered by an indexed name: the first, the
// middle and the last page, unfiltered and filtered by two criteria. Each case runs once through
// the data layer and once as the same two statements with bare libpq whose cells are only
// touched; every case repeats three times and the medians are compared. The layer's own CPU
// time is the benchmark thread's: the database works in its own process.
//
// The first page is measured a third way, through the service's count cache (the tables carry
// the schema's write-generation triggers): "warm" repeats the page of an unchanged list, so the
// count is the kept one; "cold" follows a committed one-row update of the table in another
// connection (made outside the timing), so the count is made again.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <map>
#include <string>

#include "server/schema/embedded_scripts.h"
#include "server/service/core/count_cache.h"
#include "vex/data/connection_pool.h"
#include "vex/data/filter_sql.h"
#include "vex/data/paged_select.h"
#include "vex/data/schema.h"
#include "vex/data/sql_script.h"
#include "vex/data/stream.h"

namespace {

using namespace vex::data;

constexpr int kTableSizes[] = {10'000, 100'000, 1'000'000};
constexpr int kPageSize = 100;
const char* const kOrder = "Name ASC";

// Empty settings: libpq takes host, port, user and database from the PG* variables.
const ConnectionSettings kServer{};

Fields ItemFields() {
  return {{"Id", FieldType::kInt32, 0, kFieldKey},   {"Name", FieldType::kString, 100, 0},
          {"Category", FieldType::kInt32, 0, 0},     {"Amount", FieldType::kDouble, 0, 0},
          {"IsOpen", FieldType::kBoolean, 0, 0},     {"Created", FieldType::kDateTime, 0, 0},
          {"Notes", FieldType::kMemo, 0, 0}};
}

std::string TableName(int rows) { return "vex_bench_items_" + std::to_string(rows); }

// Builds the table in SQL unless a complete one is there; a million rows take seconds.
void CreateTable(Connection& db, int rows) {
  const std::string table = TableName(rows);
  if (db.Execute("SELECT count(*) FROM pg_class WHERE relname = $1", {Value(table)}).Text(0, 0) == "1" &&
      db.Execute("SELECT count(*) FROM " + table).Text(0, 0) == std::to_string(rows)) {
    return;
  }
  db.ExecuteBatch(
      "DROP TABLE IF EXISTS " + table + ";"
      "CREATE TABLE " + table + " (Id integer PRIMARY KEY, Name varchar(100), Category integer,"
      " Amount numeric(19,4), IsOpen smallint, Created timestamp(3), Notes text);"
      "INSERT INTO " + table + " SELECT i, 'Item ' || md5(i::text), i % 10, (i * 37 % 1000) / 10.0,"
      " i % 2, timestamp '2020-01-01' + i * interval '1 minute', 'Note of item ' || i"
      " FROM generate_series(1, " + std::to_string(rows) + ") i;"
      "CREATE INDEX ON " + table + " (Name, Id);"
      "CREATE INDEX ON " + table + " (Category, Name, Id);");
  // Counts read the indexes only once the visibility map is set.
  db.ExecuteBatch("VACUUM ANALYZE " + table);
}

// The schema's generation table and triggers, made anew over whatever tables are there.
void InstallGenerations(Connection& db) {
  db.ExecuteBatch("DROP TABLE IF EXISTS qmTableGenerations; DROP FUNCTION IF EXISTS qmTableGenerations_Bump() CASCADE");
  for (const std::string& batch : SplitScriptBatches(vex::schema::EmbeddedScriptText("add_table_generations.sql"))) {
    db.ExecuteBatch(batch);
  }
}

enum class Position { kFirst, kMiddle, kLast };

struct Case {
  int rows;
  bool filtered;
  Position position;

  std::string Name() const {
    static const char* const kPositions[] = {"first", "middle", "last"};
    return std::to_string(rows) + (filtered ? "/filtered/" : "/all/") + kPositions[static_cast<int>(position)];
  }

  std::string Select() const {
    std::string select = "SELECT * FROM (SELECT Id, Name, Category, Amount, IsOpen, Created, Notes FROM " +
                         TableName(rows) + ") Z WHERE 1 = 1";
    if (!filtered) return select;
    const FilterCriteriaList criteria{0, {{"Category", 0, {{false, "3"}}, false, {}},
                                          {"Amount", 5, {{false, "50"}}, false, {}}}};
    return select + BuildCriteriaWhere(&criteria, "Z", true);
  }

  std::string CountSQL() const { return " SELECT COUNT(*) FROM ( " + Select() + " ) A"; }

  std::int64_t Page(std::int64_t total) const {
    const std::int64_t pages = (total + kPageSize - 1) / kPageSize;
    switch (position) {
      case Position::kFirst: return 1;
      case Position::kMiddle: return pages / 2;
      case Position::kLast: break;
    }
    return pages;
  }
};

std::int64_t ToCount(std::string_view text) { return std::stoll(std::string(text)); }

// How the page's total is made: counted on every call, or through the count cache with the
// list unchanged since the last call (warm) or changed by another connection just before (cold).
enum class Counting { kEveryTime, kKeptWarm, kKeptCold };

void ThroughDataLayer(benchmark::State& state, const Case& c, Counting counting) {
  ConnectionPool pool;
  Connection writer(kServer);
  vex::service::CountCache counts;
  const Fields fields = ItemFields();
  const std::string select = c.Select(), count = c.CountSQL();
  const SplitStatement split = SplitSelect(select);
  const auto total_of = [&](Connection& db) {
    return counting == Counting::kEveryTime ? ToCount(db.Execute(count).Text(0, 0)) : counts.Count(db, split, {});
  };
  // The cache asks for a statement's tables once per process; the first call is not the case.
  total_of(*pool.Acquire(kServer));
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (counting == Counting::kKeptCold) {
      state.PauseTiming();
      writer.ExecuteBatch("UPDATE " + TableName(c.rows) + " SET Amount = Amount WHERE Id = 1");
      state.ResumeTiming();
    }
    PooledConnection connection = pool.Acquire(kServer);
    const std::int64_t total = total_of(*connection);
    StreamWriter stream_writer;
    stream_writer.Add(OpenQuery(*connection, PagedSelectSQL(select, c.Page(total), kPageSize, kOrder, total), {},
                                "Items", fields));
    const std::string stream = std::move(stream_writer).Finish();
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
}

PGresult* Run(PGconn* conn, const std::string& sql, benchmark::State& state) {
  PGresult* result = PQexecParams(conn, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) state.SkipWithError(PQresultErrorMessage(result));
  return result;
}

void BareLibpq(benchmark::State& state, const Case& c) {
  PGconn* conn = PQconnectdb("");
  const std::string select = c.Select(), count = c.CountSQL();
  std::size_t cells = 0;
  for (auto _ : state) {
    PGresult* counted = Run(conn, count, state);
    const std::int64_t total = PQntuples(counted) == 1 ? ToCount(PQgetvalue(counted, 0, 0)) : 0;
    PQclear(counted);
    PGresult* page = Run(conn, PagedSelectSQL(select, c.Page(total), kPageSize, kOrder, total), state);
    std::size_t length = 0;
    for (int r = 0; r < PQntuples(page); ++r) {
      for (int f = 0; f < PQnfields(page); ++f) length += static_cast<std::size_t>(PQgetlength(page, r, f));
    }
    cells = length;
    benchmark::DoNotOptimize(length);
    PQclear(page);
  }
  state.counters["text_bytes"] = static_cast<double>(cells);
  PQfinish(conn);
}

// Keeps the medians of each case to print the ratios and CPU times after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;
      const std::size_t slash = name.find('/');
      cases_[name.substr(slash + 1)][name.substr(0, slash)] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() {
    std::printf("\nmedians of 3, ms: case, layer real, bare real, layer/bare, layer CPU, bare CPU\n");
    for (auto& [name, t] : cases_) {
      if (t["bare"].real <= 0) continue;
      std::printf("%-26s %9.3f %9.3f %6.3f %9.3f %9.3f\n", name.c_str(), t["layer"].real, t["bare"].real,
                  t["layer"].real / t["bare"].real, t["layer"].cpu, t["bare"].cpu);
    }
    std::printf("\nfirst page through the count cache, medians of 3, ms: case, bare real,"
                " warm real, warm/bare, warm CPU, cold real, cold/bare, cold CPU\n");
    for (auto& [name, t] : cases_) {
      if (t["bare"].real <= 0 || t["warm"].real <= 0) continue;
      std::printf("%-26s %9.3f %9.3f %6.3f %9.3f %9.3f %6.3f %9.3f\n", name.c_str(), t["bare"].real, t["warm"].real,
                  t["warm"].real / t["bare"].real, t["warm"].cpu, t["cold"].real, t["cold"].real / t["bare"].real,
                  t["cold"].cpu);
    }
  }

 private:
  struct Time {
    double real = 0, cpu = 0;
  };
  std::map<std::string, std::map<std::string, Time>> cases_;  // by case, then by how it ran
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    Connection db(kServer);
    for (int rows : kTableSizes) CreateTable(db, rows);
    InstallGenerations(db);
  }
  for (int rows : kTableSizes) {
    for (bool filtered : {false, true}) {
      for (Position position : {Position::kFirst, Position::kMiddle, Position::kLast}) {
        const Case c{rows, filtered, position};
        const auto add = [&c](const std::string& how, auto run) {
          benchmark::RegisterBenchmark((how + "/" + c.Name()).c_str(), [c, run](benchmark::State& s) { run(s, c); })
              ->Unit(benchmark::kMillisecond)
              ->Repetitions(3)
              ->ReportAggregatesOnly(true);
        };
        const auto through = [](Counting counting) {
          return [counting](benchmark::State& s, const Case& c) { ThroughDataLayer(s, c, counting); };
        };
        add("layer", through(Counting::kEveryTime));
        add("bare", &BareLibpq);
        if (position != Position::kFirst) continue;
        add("warm", through(Counting::kKeptWarm));
        add("cold", through(Counting::kKeptCold));
      }
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
