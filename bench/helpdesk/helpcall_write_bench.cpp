// What the tables' write generations cost a writer: single-row inserts and updates of help calls,
// each its own transaction, with the generation trigger on the table and with it disabled, by
// one writer and by four at once (whose generation slots seldom collide). The database does the
// work, so real time is the figure; run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <string>

#include "server/schema/upgrade.h"
#include "vex/data/connection.h"

namespace {

using vex::data::Connection;

constexpr char kDatabase[] = "vex_helpcall_write_bench";

// Host, port and user come from the PG* variables.
vex::data::ConnectionSettings Database(const char* name) {
  vex::data::ConnectionSettings settings;
  settings.dbname = name;
  return settings;
}

const vex::data::ConnectionSettings& Catalog() {
  static const vex::data::ConnectionSettings settings = [] {
    Connection server(Database("postgres"));
    server.ExecuteBatch(std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE)");
    server.ExecuteBatch(std::string("CREATE DATABASE ") + kDatabase);
    const vex::data::ConnectionSettings catalog = Database(kDatabase);
    Connection db(catalog);
    vex::schema::UpgradeDatabase(db, "1");
    db.ExecuteBatch("INSERT INTO qmHelpcalls (Subject, Status) SELECT 'Call ' || n, n % 5"
                    " FROM generate_series(1, 1000) n");
    return catalog;
  }();
  return settings;
}

void SetGenerations(bool on) {
  Connection db(Catalog());
  db.ExecuteBatch(std::string("ALTER TABLE qmHelpcalls ") + (on ? "ENABLE" : "DISABLE") +
                  " TRIGGER qmTableGeneration");
}

// state.range(0): 1 with the generation trigger, 0 without.
void BM_InsertHelpcall(benchmark::State& state) {
  if (state.thread_index() == 0) SetGenerations(state.range(0) == 1);
  Connection db(Catalog());
  for (auto _ : state) db.ExecuteBatch("INSERT INTO qmHelpcalls (Subject, Status) VALUES ('New call', 0)");
}

void BM_UpdateHelpcall(benchmark::State& state) {
  if (state.thread_index() == 0) SetGenerations(state.range(0) == 1);
  Connection db(Catalog());
  // Each writer its own row, so that only the generations could make writers wait.
  const std::string id(db.Execute("SELECT min(Id) + $1 FROM qmHelpcalls", {state.thread_index()}).Text(0, 0));
  for (auto _ : state) db.ExecuteBatch("UPDATE qmHelpcalls SET Subject = md5(Subject) WHERE Id = " + id);
}

BENCHMARK(BM_InsertHelpcall)->Arg(0)->Arg(1)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UpdateHelpcall)->Arg(0)->Arg(1)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
