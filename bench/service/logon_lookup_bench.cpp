// What looking a logon's name up costs the database, against lowering the same name alone: a name
// of 256 KiB and one four times that (capital letters beyond ASCII, two bytes each, which no user
// has), on a catalogue of 100 users. Each runs on one connection of the data layer; the database
// does the work, so real time is the figure. Run under scripts/with-postgres.
#include <benchmark/benchmark.h>

#include <string>

#include "server/schema/tests/test_database.h"
#include "server/service/core/logon_name.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/connection.h"

namespace {

using vex::data::Connection;

const vex::data::ConnectionSettings& Catalog() {
  static const vex::data::ConnectionSettings settings = [] {
    const std::string catalog = vex::service::testing::ReadyDatabase();
    Connection(vex::schema::testing::On(catalog))
        .ExecuteBatch("WITH c AS (INSERT INTO qmContacts (FileAs) SELECT 'User ' || n FROM generate_series(1, 100) n"
                      " RETURNING Id) INSERT INTO qmUserConfigs (ProfileId, UserName) SELECT Id, 'user' || Id FROM c;"
                      " ANALYZE");
    return vex::schema::testing::On(catalog);
  }();
  return settings;
}

// state.range(0): the name's bytes.
std::string LongName(const benchmark::State& state) {
  std::string name;
  for (std::int64_t i = 0; i < state.range(0) / 2; ++i) name += "\u00c9";
  return name;
}

void BM_LookUpLogonName(benchmark::State& state) {
  Connection db(Catalog());
  const std::string name = LongName(state);
  for (auto _ : state) {
    if (vex::service::LookUpLogonName(db, name).account) state.SkipWithError("the name found an account");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The bare baseline: the database lowers the name as the look-up does, and looks nothing up.
void BM_LowerTheNameAlone(benchmark::State& state) {
  Connection db(Catalog());
  const std::string name = LongName(state);
  for (auto _ : state) benchmark::DoNotOptimize(db.Execute("SELECT lower($1::citext)::text", {name}));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LookUpLogonName)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LowerTheNameAlone)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
