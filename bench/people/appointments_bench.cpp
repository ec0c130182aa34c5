// GetAppointmentsDA: each of a team of 20 users reads his January (about 40 appointments, one
// page of 100 ordered by start) from a table of 10,000 appointments spread over the team's year,
// through proxy, HTTP on 127.0.0.1, host, server library and service, beside the same two
// statements (count and page) with the same parameters on bare libpq. Three repetitions each;
// the medians are compared after the table. The service runs in this process and the database
// in its own, so the process's CPU time is the layer's own: client, HTTP, host and service.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "bench/service/bench_service.h"
#include "server/service/core/service_settings.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/named_params.h"
#include "vex/data/paged_select.h"
#include "vex/lib/date_time.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;

constexpr int kTeam = 20;
constexpr int kAppointments = 10'000;
constexpr std::int32_t kPageSize = 100;
constexpr char kOrder[] = "StartDate";
constexpr char kFirstDay[] = "2026-01-01 00:00:00";
constexpr char kLastDay[] = "2026-01-31 00:00:00";
// The condition GetAppointmentsDA puts on its dataset.
constexpr char kCondition[] =
    "Z.OwnerId = :aCaller AND Z.StartDate >= CAST(:aRangeStart AS date) AND Z.StartDate < CAST(:aRangeEnd AS date) + 1";

double Day(int month, int day) { return lib::EncodeDateTime({2026, month, day, 0, 0}).value; }

// The team, logged on, and its year of appointments; made once for every benchmark.
struct Scene : BenchService {
  Scene() {
    ServiceClient client(host.Url());
    std::unique_ptr<contract::TUser> admin;
    if (client->Logon(contract::TSessionType::stWindows, "Admin", "pw", 0, admin) != TResultCode::VEX_RESULT_OK)
      throw std::runtime_error("logon refused");
    WriteServedSetting(host, kInitialPassword, "team pass");
    for (int i = 0; i < kTeam; ++i) {
      contract::TUser user;
      user.UserName = "member" + std::to_string(i);
      user.Email = user.UserName + "@example.org";
      user.Access->AddItem(contract::TModuleCode::modCalendar);
      bool send = false;
      std::int32_t id = 0;
      std::unique_ptr<contract::TUser> member;
      if (client->CreateUser(admin->AuthenticationCode, &user, send, id) != TResultCode::VEX_RESULT_OK ||
          client->Logon(contract::TSessionType::stWindows, user.UserName, "team pass", 0, member) !=
              TResultCode::VEX_RESULT_OK)
        throw std::runtime_error("the team was not made");
      team.push_back({id, member->AuthenticationCode});
    }
    QueryValue(catalog,
               "INSERT INTO qmAppointments (OwnerId, Description, Location, StartDate, EndDate, Reminder, Notice) "
               "SELECT (SELECT array_agg(ProfileId ORDER BY ProfileId) FROM qmUserConfigs "
               "WHERE UserName LIKE 'member%')[n % " + std::to_string(kTeam) + " + 1], 'Meeting ' || n, 'Room ' || "
               "n % 7, timestamp '2026-01-01 08:00' + (n / " + std::to_string(kTeam) + ") * interval '17 hours', "
               "timestamp '2026-01-01 09:00' + (n / " + std::to_string(kTeam) + ") * interval '17 hours', n % 2, 15 "
               "FROM generate_series(0, " + std::to_string(kAppointments - 1) + ") n");
    QueryValue(catalog, "ANALYZE");
    january = std::stoi(QueryValue(catalog, "SELECT count(*) FROM qmAppointments WHERE OwnerId = " +
                                                 std::to_string(team[0].id) + " AND StartDate < '2026-02-01'"));
  }
  struct Member {
    std::int32_t id;
    std::string token;
  };
  std::vector<Member> team;
  int january = 0;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_TeamMonthOverHttp(benchmark::State& state) {
  Scene& scene = TheScene();
  ServiceClient client(scene.host.Url());
  for (auto _ : state) {
    for (const Scene::Member& member : scene.team) {
      std::int32_t total = 0;
      TResultCode code{};
      auto page = client->GetAppointmentsDA(member.token, 1, kPageSize, kOrder, Day(1, 1), Day(1, 31), total, code);
      if (code != TResultCode::VEX_RESULT_OK || total != scene.january) state.SkipWithError("wrong answer");
      benchmark::DoNotOptimize(page);
    }
  }
}

// The count and the page the service runs for each member, parameters bound as text.
void BM_TeamMonthBareLibpq(benchmark::State& state) {
  Scene& scene = TheScene();
  data::Schema schema;
  RegisterServiceSchema(schema);
  const std::string select = "SELECT * FROM ( " + schema.GetDataset("Appointments").sql + " ) Z WHERE " + kCondition;
  const data::ParsedSql count = data::ParseNamedParameters("SELECT COUNT(*) FROM ( " + select + " ) A");
  const data::ParsedSql page =
      data::ParseNamedParameters(data::PagedSelectSQL(select, 1, kPageSize, kOrder, scene.january));
  if (page.params != count.params) return state.SkipWithError("the page binds other parameters than the count");
  std::vector<std::vector<std::string>> parameters;
  for (const Scene::Member& member : scene.team) {
    const std::map<std::string, std::string> by_name{
        {"aCaller", std::to_string(member.id)}, {"aRangeStart", kFirstDay}, {"aRangeEnd", kLastDay}};
    std::vector<std::string> values;
    for (const std::string& name : count.params) values.push_back(by_name.at(name));
    parameters.push_back(values);
  }
  RunBareStatements(state, scene.catalog, {count.text, page.text}, parameters);
}

// Keeps the medians to print the ratio and the CPU times after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median")
        medians_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    const auto layer = medians_.find("BM_TeamMonthOverHttp"), bare = medians_.find("BM_TeamMonthBareLibpq");
    if (layer == medians_.end() || bare == medians_.end() || bare->second.real <= 0) return;
    std::printf("\nmedians of 3, ms per team month: service real %.3f, bare real %.3f, service/bare %.3f, "
                "service process CPU %.3f, bare CPU %.3f\n",
                layer->second.real, bare->second.real, layer->second.real / bare->second.real, layer->second.cpu,
                bare->second.cpu);
  }

 private:
  struct Time {
    double real = 0, cpu = 0;
  };
  std::map<std::string, Time> medians_;
};

}  // namespace
}  // namespace vex::service::testing

int main(int argc, char** argv) {
  using namespace vex::service::testing;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (auto [name, run] : {std::pair{"BM_TeamMonthOverHttp", &BM_TeamMonthOverHttp},
                           std::pair{"BM_TeamMonthBareLibpq", &BM_TeamMonthBareLibpq}}) {
    benchmark::RegisterBenchmark(name, run)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
