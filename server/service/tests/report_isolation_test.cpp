// A report can neither crash nor hang the server: its template runs in the report program under
// limits of time, processor time and output, its statements under a time-out and a role that
// may only read the catalog, and the server answers an error and serves on when the program is
// stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "platform/rpc/errors.h"
#include "server/service/reports/report_limits.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/stored_reports.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TOutputStyle;
using contract::TResultCode;
using Clock = std::chrono::steady_clock;

std::string Titled(const std::string& component) {
  return R"j({"format":"vex-report","version":1,"name":"T","section":{"title":{"height":10,"components":[)j" + component +
         "]}}}";
}

std::string Expression(const std::string& lua) {
  return Titled(R"j({"type":"expression","width":100,"height":8,"source":")j" + lua + "\"}");
}

// Backtracking in the pattern matcher runs in C, where no instruction count reaches it.
constexpr char kBacktracking[] =
    "string.find(string.rep('a', 40), string.rep('a?', 40) .. string.rep('a', 40)) or 'matched'";

// ASAN_OPTIONS with more options for the programs started while it lives.
class MoreSanitizerOptions {
 public:
  explicit MoreSanitizerOptions(const std::string& options) {
    if (const char* value = std::getenv(kName)) before_ = value;
    ::setenv(kName, (before_ ? *before_ + ":" : std::string()).append(options).c_str(), 1);
  }
  ~MoreSanitizerOptions() {
    if (before_) ::setenv(kName, before_->c_str(), 1);
    else ::unsetenv(kName);
  }
  MoreSanitizerOptions(const MoreSanitizerOptions&) = delete;
  MoreSanitizerOptions& operator=(const MoreSanitizerOptions&) = delete;

 private:
  static constexpr char kName[] = "ASAN_OPTIONS";
  std::optional<std::string> before_;
};

class ReportIsolation : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = NewReportFolder(served_.Catalog()); }

  std::int32_t Stored(const std::string& json) { return StoreTemplate(served_.Catalog(), folder_, json); }

  std::string Generate(std::int32_t id, TOutputStyle style = TOutputStyle::rosHTML) {
    return GeneratedText(served_.Service(), served_.AdminToken(), id, style);
  }

  template <typename Value>
  void Set(setting::Integer key, Value value) {
    WriteServedSetting(served_.Host(), key, value);
  }

  std::string EventLog() const { return served_.Host().Folder().ReadFile("EventLog.txt"); }

  std::string Count(const std::string& sql) { return QueryValue(served_.Catalog(), sql); }

  ServedService served_;
  std::int32_t folder_ = 0;
};

TEST_F(ReportIsolation, AReportThatHangsIsKilledAtItsDeadlineWhileTheServerServesOn) {
  Set(kReportTimeLimit, 3);
  const std::int32_t sleeping = Stored(QueryTemplate("SELECT pg_sleep(60) AS v"));
  const std::int32_t matching = Stored(Expression(kBacktracking));

  // While the first report sleeps in its statement, another caller's calls are answered.
  auto started = Clock::now();
  std::future<std::string> answer = std::async(std::launch::async, [&] { return Generate(sleeping); });
  ServiceClient other(served_.Host().Url());
  std::int32_t total = -1;
  TResultCode code{};
  other->GetReportFoldersDA(served_.AdminToken(), 0, 50, "", total, code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  EXPECT_NE(answer.get().find("The report was stopped: it took longer than its time limit of 3 s"), std::string::npos);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(20));
  // The killed program's statement ends with it rather than sleeping on.
  const std::string sleepers = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND state = 'active' AND query LIKE 'FETCH % FROM report_rows_%'";
  for (int i = 0; i < 150 && Count(sleepers) != "0"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(Count(sleepers), "0");

  started = Clock::now();
  EXPECT_NE(Generate(matching, TOutputStyle::rosPDF).find("The report was stopped: it took longer than its time limit"),
            std::string::npos);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(20));
  EXPECT_NE(EventLog().find("The report was stopped"), std::string::npos);

  Set(kReportTimeLimit, 300);
  EXPECT_NE(Generate(Stored(Expression("'still ' .. 'serving'"))).find(">still serving<"), std::string::npos);
}

TEST_F(ReportIsolation, ProcessorTimeStatementTimeOutAndOutputAreLimited) {
  Set(kReportCpuLimit, 1);
  EXPECT_NE(Generate(Stored(Expression(kBacktracking))).find("it used more than its 1 s of processor time"),
            std::string::npos);
  Set(kReportCpuLimit, 300);

  Set(kReportStatementTimeout, 1);
  EXPECT_NE(Generate(Stored(QueryTemplate("SELECT pg_sleep(30) AS v"))).find("took longer than its statement time-out of 1 s"),
            std::string::npos);

  Set(kReportOutputLimit, 1);
  // Some 2 MB of text that compresses little.
  const std::int32_t large = Stored(R"j({"format":"vex-report","version":1,"name":"Large","dataViews":[{"name":"v","sql":
      "SELECT (SELECT string_agg(md5(n::text || k::text), ' ') FROM generate_series(1, 40) AS k) AS v FROM generate_series(1, 1500) AS n"}],
      "section":{"dataView":"v","detail":{"height":6,"components":[{"type":"memo","source":"v","width":200,"height":5}]}}})j");
  for (TOutputStyle style : {TOutputStyle::rosHTML, TOutputStyle::rosPDF}) {
    const std::string answer = Generate(large, style);
    EXPECT_NE(answer.find("The report is larger than the output limit of 1 MB"), std::string::npos) << answer.substr(0, 300);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WithTrailingSlash(served_.Host().Folder().Path()) + "Temp"),
                          std::filesystem::directory_iterator()),
            0);  // no output file stays behind
}

TEST_F(ReportIsolation, AValuePastTheMemoryLimitIsToldAsThatLimit) {
  Set(kReportMemoryLimit, 160);
  // A sanitized program has no bound on its address space (its shadow memory takes terabytes):
  // its allocator refuses each allocation past the limit instead, as the kernel would.
  MoreSanitizerOptions refusing("allocator_may_return_null=1:max_allocation_size_mb=160");
  const std::string answer = Generate(Stored(QueryTemplate("SELECT repeat('x', 200000000) AS v")));
  EXPECT_NE(answer.find("The report was stopped: it needed more memory than its limit of 160 MB (setting \"Report Memory Limit\")"),
            std::string::npos)
      << answer.substr(0, 300);
}

TEST_F(ReportIsolation, TemplateQueriesReadUnderTheReportRoleAlone) {
  EXPECT_NE(Generate(Stored(QueryTemplate("SELECT current_user::text AS v"))).find(">vex_report_reader<"), std::string::npos);
  const std::pair<const char*, const char*> refused[] = {
      {"SELECT pg_read_file('/etc/hostname') AS v", "permission denied for function pg_read_file"},
      {"SELECT set_config('role', 'none', false) AS v", "permission denied for function set_config"},
      {"SELECT Password AS v FROM qmUsers", "permission denied for view qmusers"},
      {"SELECT lo_import('/etc/hostname')::text AS v", "lo_import"},
      // The lock that the removal of an administrator takes, held for the report's whole run.
      {"SELECT pg_advisory_lock(8531357205426105710)::text AS v", "permission denied for function pg_advisory_lock"},
      {"SELECT SessionId::text AS v FROM qmMonitors", "permission denied for table qmmonitors"},
  };
  for (const auto& [sql, logged] : refused) {
    EXPECT_NE(Generate(Stored(QueryTemplate(sql))).find("The database could not carry out the request"), std::string::npos) << sql;
    EXPECT_NE(EventLog().find(logged), std::string::npos) << sql;
  }
  // Nor does a data-modifying statement reach a table.
  Count("INSERT INTO qmMachines (MachineName) VALUES ('kept') RETURNING Id");
  EXPECT_NE(Generate(Stored(QueryTemplate("WITH gone AS (DELETE FROM qmMachines RETURNING MachineName) SELECT MachineName AS v FROM gone")))
                .find("The database could not carry out the request"),
            std::string::npos);
  EXPECT_EQ(Count("SELECT string_agg(MachineName, ',') FROM qmMachines"), "kept");

  // The server's own login still takes that lock: one administrator gives the right up, the last
  // may not.
  const auto second = served_.AddUser("Second", {contract::TModuleCode::modAdmin});
  contract::TUserAccess helpdesk;
  helpdesk.AddItem(contract::TModuleCode::modHelpDesk);
  EXPECT_EQ(served_.Service().SetUserAccess(served_.AdminToken(), second->Id, &helpdesk), TResultCode::VEX_RESULT_OK);
  EXPECT_THROW(served_.Service().SetUserAccess(served_.AdminToken(), served_.Admin().Id, &helpdesk), rpc::ServerException);
}

// A catalogue whose report role may still take advisory locks (a site that has not yet run what
// README.md gives) runs no template, and says why.
TEST_F(ReportIsolation, ARoleThatMayTakeAdvisoryLocksRunsNoReport) {
  QueryValue(served_.Catalog(), "GRANT EXECUTE ON FUNCTION pg_try_advisory_lock(bigint) TO vex_report_reader");
  const std::string answer = Generate(Stored(Expression("'never shown'")));
  EXPECT_NE(answer.find("Reports cannot run"), std::string::npos) << answer.substr(0, 300);
  EXPECT_NE(answer.find("advisory locks"), std::string::npos) << answer.substr(0, 300);
}

}  // namespace
}  // namespace vex::service::testing
