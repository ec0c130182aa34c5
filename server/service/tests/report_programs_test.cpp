// Report programs as the server runs them: they end with the server, however it ends, leaving no
// database session and, after a stop or the next start, no output file; and so few run at once
// that other users' calls never wait behind them.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/host/tests/server_process.h"
#include "server/service/reports/report_limits.h"
#include "server/service/tests/support/served_server.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/stored_reports.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;
using Clock = std::chrono::steady_clock;

// A report whose rows arrive slowly: its program waits on the database and uses no processor
// time. Each row prints "row".
std::string SlowRows(double seconds_a_row, int rows) {
  return QueryTemplate("SELECT 'row' || pg_sleep(" + std::to_string(seconds_a_row) +
                       ")::text AS v FROM generate_series(1, " + std::to_string(rows) + ")");
}

// The database sessions of report programs reading their rows.
int ReportSessions(const std::string& catalog) {
  return std::stoi(QueryValue(catalog,
                              "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                              "AND query LIKE 'FETCH % FROM report_rows_%'"));
}

template <typename Condition>
bool Within(std::chrono::seconds limit, Condition condition) {
  for (const auto end = Clock::now() + limit; !condition();) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// "pid (name) state ppid ...": the name may hold blanks, so the fields after it are read from
// its closing parenthesis.
struct ProcessStat {
  std::string name;
  char state = 'X';
  pid_t parent = 0;
};

std::optional<ProcessStat> StatOf(const std::string& pid) {
  std::ifstream file("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const auto open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  ProcessStat stat{line.substr(open + 1, close - open - 1)};
  std::istringstream(line.substr(close + 1)) >> stat.state >> stat.parent;
  return stat;
}

std::vector<std::string> ReportProgramsOf(pid_t server) {
  std::vector<std::string> programs;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (!std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (const auto stat = StatOf(pid); stat && stat->name == "vexreport" && stat->parent == server)
      programs.push_back(pid);
  }
  return programs;
}

// Gone, or a corpse not yet reaped: it runs no more.
bool Ended(const std::string& pid) {
  const auto stat = StatOf(pid);
  return !stat || stat->state == 'Z' || stat->state == 'X';
}

std::size_t FilesIn(const std::string& folder) {
  std::error_code missing;
  return std::distance(std::filesystem::directory_iterator(folder, missing), std::filesystem::directory_iterator());
}

struct ServerEnd {
  const char* name;
  int signal;
  bool stops;  // a stop of its own, which removes the output files; a killed server cannot
};

void PrintTo(const ServerEnd& end, std::ostream* out) { *out << end.name; }

class ReportProgramsEndWithTheServer : public ::testing::TestWithParam<ServerEnd> {};

TEST_P(ReportProgramsEndWithTheServer, LeavingNoProgramOrSession) {
  ServedServer server;
  const std::int32_t report = StoreTemplate(server.Catalog(), NewReportFolder(server.Catalog()), SlowRows(0.5, 600));
  std::thread caller([&] {
    ServiceClient client(server.Program().Url());
    GeneratedText(*client.proxy, server.AdminToken(), report);  // fails, whichever way the server ends
  });
  std::vector<std::string> programs;
  EXPECT_TRUE(Within(std::chrono::seconds(60), [&] {
    programs = ReportProgramsOf(server.Program().Pid());
    return !programs.empty() && ReportSessions(server.Catalog()) == 1;
  }));
  const std::string temp = server.Folder().Path() + "/Temp";
  EXPECT_EQ(FilesIn(temp), 1u);

  const int status = server.Program().Stop(GetParam().signal);
  caller.join();
  EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return std::all_of(programs.begin(), programs.end(), Ended); }));
  EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return ReportSessions(server.Catalog()) == 0; }));
  if (GetParam().stops) {
    EXPECT_EQ(status, 0);  // within "Shutdown Time": the report's call ended at once
    EXPECT_EQ(FilesIn(temp), 0u);
  } else {  // the output stays till the server's next start
    EXPECT_EQ(FilesIn(temp), 1u);
    const int port = host::testing::FreeLoopbackPort();
    const pid_t next = host::testing::StartProgram(VEX_SERVER_PROGRAM, {"--data", server.Folder().Path(), "--listen",
                                                                        "127.0.0.1:" + std::to_string(port), "--library",
                                                                        VEX_SERVICE_LIBRARY});
    ServiceClient client("http://127.0.0.1:" + std::to_string(port) + "/vex/VexServer.dll/BIN");
    StatusOnceServing(client);
    EXPECT_EQ(FilesIn(temp), 0u);
    kill(next, SIGTERM);
    EXPECT_EQ(host::testing::WaitForExit(next), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, ReportProgramsEndWithTheServer,
                         ::testing::Values(ServerEnd{"Stopped", SIGTERM, true}, ServerEnd{"Killed", SIGKILL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A host with few call slots, which reports would fill.
host::HostSettings FewCallSlots() {
  host::HostSettings settings;
  settings.worker_threads = 8;
  return settings;
}

class ReportQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    clerk_ = served_.AddUser("clerk", {});
    slow_ = StoreTemplate(served_.Catalog(), NewReportFolder(served_.Catalog()), SlowRows(0.2, 40));
  }

  // The answers of `count` reports asked for at once by the administrator, each on a
  // connection of its own; `meanwhile` runs while they are made.
  std::vector<std::string> AtOnce(int count, const std::function<void()>& meanwhile) {
    std::vector<std::future<std::string>> asked;
    for (int i = 0; i < count; ++i)
      asked.push_back(std::async(std::launch::async, [this] {
        ServiceClient client(served_.Host().Url());
        return GeneratedText(*client.proxy, served_.AdminToken(), slow_);
      }));
    meanwhile();
    std::vector<std::string> answers;
    for (auto& answer : asked) answers.push_back(answer.get());
    return answers;
  }

  static long Containing(const std::vector<std::string>& answers, const std::string& text) {
    return std::count_if(answers.begin(), answers.end(),
                         [&](const std::string& a) { return a.find(text) != std::string::npos; });
  }

  ServedService served_{FewCallSlots()};
  std::unique_ptr<contract::TUser> clerk_;
  std::int32_t slow_ = 0;
};

TEST_F(ReportQueue, ReportsBeyondTheBoundAreRefusedWhileAnotherUsersCallIsAnswered) {
  WriteServedSetting(served_.Host(), kReportPrograms, 2);
  WriteServedSetting(served_.Host(), kReportProgramsPerUser, 20);
  const std::vector<std::string> answers = AtOnce(12, [&] {
    EXPECT_TRUE(Within(std::chrono::seconds(60), [&] { return ReportSessions(served_.Catalog()) >= 2; }));
    // Each report takes some 8 s; the other user's call waits for none of them.
    const auto asked = Clock::now();
    ServiceClient other(served_.Host().Url());
    TResultCode code{};
    other->GetUserList(clerk_->AuthenticationCode, code);
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(3));
    EXPECT_LE(ReportSessions(served_.Catalog()), 2);
  });
  // Two run, two wait for their places, the others are refused at once.
  const long made = Containing(answers, ">row<");
  const long refused =
      Containing(answers, "The server is making as many reports at once as it may (2, setting \"Report Programs\")");
  EXPECT_GE(made, 2);
  EXPECT_GE(refused, 8);
  EXPECT_EQ(made + refused, 12) << ::testing::PrintToString(answers);
}

TEST_F(ReportQueue, AUserMakesNoMoreReportsAtOnceThanHisShare) {
  WriteServedSetting(served_.Host(), kReportProgramsPerUser, 1);
  const std::vector<std::string> answers = AtOnce(2, [] {});
  EXPECT_EQ(Containing(answers, ">row<"), 1);
  EXPECT_EQ(Containing(answers,
                       "You are making as many reports at once as you may (1, setting \"Report Programs Per User\")"),
            1)
      << ::testing::PrintToString(answers);
}

// A field of /proc/<pid>/status such as "VmHWM", in bytes.
std::int64_t StatusBytes(pid_t pid, const std::string& field) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
  ADD_FAILURE() << field << " of " << pid << " cannot be read";
  return 0;
}

// A report is answered from its output file a slice at a time: the server never holds it whole,
// however large it is.
TEST(ReportAnswers, AReportLargerThanTheServerMayHoldPrintsWholeWhileItsMemoryStaysBounded) {
  ServedServer server;
  // Some 36 MB of HTML, each row its number after a thousand x's.
  constexpr int kRows = 36000;
  const std::int32_t report =
      StoreTemplate(server.Catalog(), NewReportFolder(server.Catalog()),
                    QueryTemplate("SELECT lpad(g::text, 1000, 'x') AS v FROM generate_series(1, " +
                                  std::to_string(kRows) + ") AS g"));
  const pid_t pid = server.Program().Pid();
  const std::int64_t peak_before = StatusBytes(pid, "VmHWM");

  const std::string text = GeneratedText(server.Service(), server.AdminToken(), report);
  ASSERT_GT(text.size(), std::size_t{kRows} * 1000) << text.substr(0, 500);
  EXPECT_NE(text.find(std::string(990, 'x') + std::to_string(kRows) + "<"), std::string::npos);
  // Holding the report whole once would take its size; a bound of a third of it leaves room
  // for whatever else the server does meanwhile.
  const std::int64_t growth = StatusBytes(pid, "VmHWM") - peak_before;
  EXPECT_LT(growth, static_cast<std::int64_t>(text.size() / 3)) << "VmRSS " << StatusBytes(pid, "VmRSS");
  EXPECT_EQ(FilesIn(server.Folder().Path() + "/Temp"), 0u);  // neither the output nor the answer stays
}

}  // namespace
}  // namespace vex::service::testing
