// What the upgrade that files the merges an earlier version made (schema 24: each message of a call
// that took merges filed for the customer its addresses name) costs a catalogue of schema 23 whose
// calls took two merges each and hold twenty messages each: 2,000 merges and 20,000 messages, and
// four times that; beside it the same upgrade of the larger catalogue without its merges, which
// files nothing; and the smaller catalogue with one message more, the help desk's on a call that
// took merges, to 25,000 texts of `"a` and a copy to 25,000 texts of `a@` (imported mail keeps its
// headers whole). Each repetition upgrades a fresh copy of the catalogue; the database does the
// work, so real time is the figure. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cluster_session.h"
#include "server/schema/migrations.h"
#include "server/schema/tests/test_database.h"
#include "server/schema/upgrade.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"

namespace {

using vex::data::Connection;
namespace schema = vex::schema;

constexpr int kOriginsVersion = 24;
constexpr int kMessagesPerCall = 20;

const schema::Migration& OriginsMigration() {
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  return *std::find_if(migrations.begin(), migrations.end(),
                       [](const schema::Migration& m) { return m.version == kOriginsVersion; });
}

// A catalogue of schema 23 with `calls` calls of kMessagesPerCall messages, a third written by the
// call's customer and the rest by the customers of the two calls merged into it (`merged`) or by
// others, and with `lists` the help desk's message to long lists; made once for each shape, to be
// copied.
const std::string& CatalogueOf(int calls, bool merged, bool lists) {
  static std::map<std::tuple<int, bool, bool>, std::string> made;
  std::string& catalog = made[{calls, merged, lists}];
  if (!catalog.empty()) return catalog;
  catalog = vex::service::testing::NewCatalogName();
  vex::data::testing::CreateDatabaseFrom(catalog, "template0");
  Connection db(schema::testing::On(catalog));
  const std::vector<schema::Migration>& migrations = schema::SchemaMigrations();
  if (schema::UpgradeDatabase(db, {migrations.data(), &OriginsMigration()}).status != schema::UpgradeStatus::Upgraded)
    throw std::runtime_error("the catalogue of schema 23 was not made");
  const std::string count = std::to_string(calls), messages = std::to_string(kMessagesPerCall);
  db.ExecuteBatch(
      "INSERT INTO qmHelpcalls (Subject, Status, CustomerEmail) SELECT 'Call ' || n, 0, 'c' || n || '@example.org' "
      "FROM generate_series(1, " +
      count +
      ") n;"
      "INSERT INTO qmMessages (FolderId, HelpcallId, Subject, Sender, Recipients, CCList, Status, DateReceived) "
      "SELECT -1, h.Id, 'Message ' || k, CASE k % 3 WHEN 0 THEN h.CustomerEmail ELSE 'm' || h.Id || '-' || (k % 2) || "
      "'@example.org' END, 'desk@example.net', 'a@example.org, b@example.org', 0, LOCALTIMESTAMP "
      "FROM qmHelpcalls h, generate_series(1, " +
      messages + ") k;");
  if (merged) {
    db.ExecuteBatch(
        "INSERT INTO qmHelpcallMerges (HelpcallId, MergedIntoId, CustomerEmail) SELECT 1000000 + 2 * h.Id + k, h.Id, "
        "'m' || h.Id || '-' || k || '@example.org' FROM qmHelpcalls h, generate_series(0, 1) k;");
  }
  if (lists) {
    db.ExecuteBatch(
        "INSERT INTO qmMessages (FolderId, HelpcallId, Subject, Sender, Recipients, CCList, Status, DateReceived) "
        "SELECT -2, min(Id), 'Lists', 'desk@example.net', repeat('\"a', 25000), repeat('a@', 25000), 2, LOCALTIMESTAMP "
        "FROM qmHelpcalls;");
  }
  db.ExecuteBatch("ANALYZE");
  return catalog;
}

// state.range(0): the calls; state.range(1): 1 where each took two merges; state.range(2): 1 with
// the message to long lists.
void BM_UpgradeFilesTheMergesMadeBefore(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  const std::string& source = CatalogueOf(calls, state.range(1) == 1, state.range(2) == 1);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string copy = vex::service::testing::NewCatalogName();
    vex::data::testing::CreateDatabaseFrom(copy, source);
    {
      Connection db(schema::testing::On(copy));
      state.ResumeTiming();
      const schema::UpgradeResult result = schema::UpgradeDatabase(db);
      state.PauseTiming();
      if (result.status != schema::UpgradeStatus::Upgraded) state.SkipWithError(result.error.c_str());
    }
    vex::data::testing::DropDatabase(copy);
    state.ResumeTiming();
  }
  state.counters["merges"] = state.range(1) == 1 ? 2.0 * calls : 0.0;
  state.counters["messages"] = static_cast<double>(calls) * kMessagesPerCall;
}

BENCHMARK(BM_UpgradeFilesTheMergesMadeBefore)
    ->Args({1000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({4000, 1, 0})
    ->Args({4000, 0, 0})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
