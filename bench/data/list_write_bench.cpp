// What the tables' write generations and the lists' kept totals cost a writer: single-row
// inserts, updates and deletes of help calls and of alerts, each its own transaction, with none of
// the triggers on the table (the bare write), with the generation trigger alone, and with it and
// the triggers that keep the lists' totals (help calls' counts, the Alerts list's moves), by one
// writer and by four at once (whose slots seldom collide). An update of a call's subject moves no
// count, one of its status moves two; an alert's update marks it sent. The database does the
// work, so real time is the figure; run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/schema/upgrade.h"
#include "vex/data/connection.h"

namespace {

using vex::data::Connection;

constexpr char kDatabase[] = "vex_list_write_bench";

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
    vex::schema::UpgradeDatabase(db);
    db.ExecuteBatch("INSERT INTO qmHelpcalls (Subject, Status) SELECT 'Call ' || n, n % 5"
                    " FROM generate_series(1, 1000) n;"
                    "INSERT INTO qmMachines (MachineName) SELECT 'PC-' || n FROM generate_series(1, 100) n;"
                    "INSERT INTO qmPNPDevices (DeviceType, Description, MachineId)"
                    " SELECT 'Disk', 'Disk ' || Id, Id FROM qmMachines;"
                    "INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo)"
                    " SELECT d.MachineId, CASE WHEN n % 2 = 0 THEN d.Id ELSE d.MachineId END,"
                    " CASE WHEN n % 2 = 0 THEN 'qmPNPDevices' ELSE 'qmMachines' END, 'Item ' || n, n % 4 + 1,"
                    " LOCALTIMESTAMP FROM generate_series(1, 1000) n JOIN qmPNPDevices d ON d.MachineId ="
                    " (SELECT min(Id) FROM qmMachines) + n % 100; ANALYZE");
    return catalog;
  }();
  return settings;
}

// A table with the triggers that keep the lists' totals from its writes.
struct Kept {
  const char* table;
  std::vector<const char*> triggers;
};

const Kept kHelpcalls{"qmHelpcalls", {"qmKeptCounts_Insert", "qmKeptCounts_Update", "qmKeptCounts_Delete"}};
const Kept kAlerts{"qmAlerts",
                   {"zz_qmKeptMoves_Delete", "zz_qmKeptMoves_Change", "qmKeptMoves_Insert", "qmKeptMoves_Update",
                    "qmKeptMoves_Delete"}};

// 0: none of the triggers, 1: the generation trigger alone, 2: it and the kept totals' triggers.
void SetTriggers(const Kept& kept, std::int64_t level) {
  const auto set = [](bool on, const std::string& trigger) {
    return std::string(on ? " ENABLE ALWAYS" : " DISABLE") + " TRIGGER " + trigger;
  };
  std::string alter = std::string("ALTER TABLE ") + kept.table + set(level >= 1, "qmTableGeneration");
  for (const char* trigger : kept.triggers) alter += "," + set(level >= 2, trigger);
  Connection(Catalog()).ExecuteBatch(alter);
}

// state.range(0): the triggers, as SetTriggers takes them.
void BM_InsertHelpcall(benchmark::State& state) {
  if (state.thread_index() == 0) SetTriggers(kHelpcalls, state.range(0));
  Connection db(Catalog());
  for (auto _ : state) db.ExecuteBatch("INSERT INTO qmHelpcalls (Subject, Status) VALUES ('New call', 0)");
}

// state.range(1): 0 changes the subject, 1 the status.
void BM_UpdateHelpcall(benchmark::State& state) {
  if (state.thread_index() == 0) SetTriggers(kHelpcalls, state.range(0));
  Connection db(Catalog());
  // Each writer its own row, so that only the slots could make writers wait.
  const std::string id(db.Execute("SELECT min(Id) + $1 FROM qmHelpcalls", {state.thread_index()}).Text(0, 0));
  const std::string change = state.range(1) == 0 ? "Subject = md5(Subject)" : "Status = (Status + 1) % 5";
  for (auto _ : state) db.ExecuteBatch("UPDATE qmHelpcalls SET " + change + " WHERE Id = " + id);
}

void BM_InsertAlert(benchmark::State& state) {
  if (state.thread_index() == 0) SetTriggers(kAlerts, state.range(0));
  Connection db(Catalog());
  for (auto _ : state) {
    db.ExecuteBatch("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo)"
                    " SELECT MachineId, ItemId, ItemType, 'New', AlertType, LOCALTIMESTAMP FROM qmAlerts"
                    " WHERE Id = (SELECT min(Id) FROM qmAlerts)");
  }
}

void BM_UpdateAlert(benchmark::State& state) {
  if (state.thread_index() == 0) SetTriggers(kAlerts, state.range(0));
  Connection db(Catalog());
  const std::string id(db.Execute("SELECT min(Id) + $1 FROM qmAlerts", {state.thread_index()}).Text(0, 0));
  for (auto _ : state) db.ExecuteBatch("UPDATE qmAlerts SET Sent = 1 - Sent WHERE Id = " + id);
}

// Taken back each time, so that every delete finds its row.
void BM_DeleteAlert(benchmark::State& state) {
  if (state.thread_index() == 0) SetTriggers(kAlerts, state.range(0));
  Connection db(Catalog());
  const std::string id(db.Execute("SELECT min(Id) + $1 FROM qmAlerts", {state.thread_index()}).Text(0, 0));
  for (auto _ : state) db.ExecuteBatch("BEGIN; DELETE FROM qmAlerts WHERE Id = " + id + "; ROLLBACK");
}

BENCHMARK(BM_InsertHelpcall)->DenseRange(0, 2)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UpdateHelpcall)->ArgsProduct({{0, 1, 2}, {0, 1}})->Threads(1)->Threads(4)->UseRealTime()
    ->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_InsertAlert)->DenseRange(0, 2)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UpdateAlert)->DenseRange(0, 2)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteAlert)->DenseRange(0, 2)->Threads(1)->Threads(4)->UseRealTime()->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
