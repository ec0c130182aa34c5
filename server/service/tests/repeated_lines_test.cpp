// Log lines any caller can repeat at will: counted with a clock the test moves, and a flood of the
// three sessionless calls that write them through the real server.
#include "server/service/core/repeated_lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "server/service/core/service_settings.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/source_channel.h"
#include "vex/settings/event_log.h"

namespace vex::service::testing {
namespace {

using std::chrono::seconds;

class Repeated : public ::testing::Test {
 protected:
  // The lines written since the last call, without the minute's time stamp of a count.
  std::vector<std::string> Written() {
    std::vector<std::string> lines;
    for (std::string& line : std::exchange(log_, {}))
      lines.push_back(std::regex_replace(line, kMinute, "in the minute from T"));
    return lines;
  }

  const std::regex kMinute{R"(in the minute from \d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"};
  std::chrono::steady_clock::time_point now_{};
  std::vector<std::string> log_;
  bool log_takes_ = true;
  RepeatedLines lines_{[this](std::string_view line) {
                         log_.emplace_back(line);
                         return log_takes_;
                       },
                       [this] { return now_; }};
};

TEST_F(Repeated, TheFirstLineOfAMinuteIsWrittenAndTheOthersAreToldAsOneCountOnceItPassed) {
  EXPECT_TRUE(lines_.Write("logons refused", "198.51.100.7", {"refused Ann", "second line"}));
  for (int i = 0; i < 12'034; ++i) EXPECT_TRUE(lines_.Write("logons refused", "198.51.100.7", {"refused Bob"}));
  now_ += seconds(59);
  lines_.WriteCounts();
  EXPECT_EQ(Written(), (std::vector<std::string>{"refused Ann", "second line"}));
  now_ += seconds(1);
  lines_.Write("logons refused", "198.51.100.7", {"refused Cy"});
  EXPECT_EQ(Written(), (std::vector<std::string>{"12,034 more logons refused from 198.51.100.7 in the minute from T",
                                                 "refused Cy"}))
      << "the next minute starts with a line of its own";
  now_ += seconds(60);
  lines_.WriteCounts();
  EXPECT_EQ(Written(), std::vector<std::string>{}) << "a minute without repeats tells no count";
}

// Kinds and addresses are counted apart; an IPv6 caller counts by its /64, an IPv4 one the same
// in its mapped form; the server's own calls by themselves. The stop tells every count.
TEST_F(Repeated, EachKindAndAddressIsCountedApartAnIPv6CallerByItsNetwork) {
  for (const char* address : {"2001:db8:1:2::1", "2001:db8:1:2:ffff::9", "10.0.0.5", "::ffff:10.0.0.5", "", ""}) {
    lines_.Write("logons refused", address, {"refused"});
    lines_.Write("server diagnoses", address, {"diagnosed"});
  }
  EXPECT_EQ(Written().size(), 6u);
  lines_.WriteAllCounts();
  EXPECT_EQ(Written(), (std::vector<std::string>{
                           "1 more logons refused from 2001:db8:1:2::/64 in the minute from T",
                           "1 more server diagnoses from 2001:db8:1:2::/64 in the minute from T",
                           "1 more logons refused from 10.0.0.5 in the minute from T",
                           "1 more server diagnoses from 10.0.0.5 in the minute from T",
                           "1 more logons refused from this process in the minute from T",
                           "1 more server diagnoses from this process in the minute from T",
                       }));
}

// However many addresses call, those beyond the ones counted apart share one count.
TEST_F(Repeated, AddressesBeyondTheMostCountedApartShareOneCount) {
  const auto address = [](std::size_t i) {
    return "10." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".1";
  };
  for (std::size_t i = 0; i < RepeatedLines::kMostAddresses + 500; ++i)
    lines_.Write("logons refused", address(i), {"refused"});
  EXPECT_EQ(Written().size(), RepeatedLines::kMostAddresses + 1);
  lines_.WriteAllCounts();
  EXPECT_EQ(Written(), std::vector<std::string>{"499 more logons refused from other addresses in the minute from T"});
}

// A counted call answers what the log answered for the line of its minute.
TEST_F(Repeated, ACountedLineAnswersWhetherTheLogTookTheFirst) {
  log_takes_ = false;
  EXPECT_FALSE(lines_.Write("server diagnoses", "10.0.0.5", {"diagnosed"}));
  log_takes_ = true;
  EXPECT_FALSE(lines_.Write("server diagnoses", "10.0.0.5", {"diagnosed"}));
  now_ += seconds(60);
  EXPECT_TRUE(lines_.Write("server diagnoses", "10.0.0.5", {"diagnosed"}));
}

// The count of `kind` from 127.0.0.1 that the log's lines give, added up, and how many count lines
// there were.
std::pair<std::size_t, int> CountedIn(const std::string& log, const std::string& kind) {
  const std::regex count("(\\d[\\d,]*) more " + kind + " from 127\\.0\\.0\\.1 in the minute from ");
  std::size_t counted = 0;
  int lines = 0;
  for (std::sregex_iterator it(log.begin(), log.end(), count), end; it != end; ++it, ++lines) {
    std::string digits = (*it)[1];
    std::erase(digits, ',');
    counted += std::stoul(digits);
  }
  return {counted, lines};
}

int Occurrences(const std::string& log, const std::string& text) {
  int found = 0;
  for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++found;
  return found;
}

// The line a repeated call writes and the kind its count names.
struct Kind {
  std::string line;
  std::string counted;
};

// Of `calls` of the kind, the log holds a line for each minute the calls began in, at most, and
// counts the others.
void ExpectALineAMinute(const std::string& log, const Kind& kind, int calls, int most_lines) {
  SCOPED_TRACE(kind.counted);
  const int written = Occurrences(log, kind.line);
  const auto [counted, count_lines] = CountedIn(log, kind.counted);
  EXPECT_EQ(static_cast<std::size_t>(written) + counted, static_cast<std::size_t>(calls));
  EXPECT_GE(written, 1);
  EXPECT_LE(written, most_lines);
  EXPECT_LE(count_lines, most_lines);
}

// The minutes a flood that began at `start` began in: one more for each it outlasted.
int MinutesSince(std::chrono::steady_clock::time_point start) {
  return 1 + static_cast<int>(
                 std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - start).count());
}

// A refused logon, a monitor's logon from an address not listed and a diagnosis, each called in a
// flood from one address: the log holds a line of each a minute and the count of the others,
// told at the latest when the server stops.
TEST(RepeatedLinesOfTheServer, AFloodOfSessionlessCallsLeavesALineAMinuteAndTheRightCount) {
  ServedService served;
  WriteServedSetting(served.Host(), kLogonFailureLimit, 1);
  contract::IVexService& service = served.Service();
  EXPECT_EQ(LogonCode(service, kAdminName, "wrong"), 1) << "the failure the refusals follow";
  constexpr int kCalls = 400;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) {
    ASSERT_EQ(LogonCode(service, "guess " + std::to_string(i), "wrong"), 1);
    std::unique_ptr<contract::TMonitorUser> monitor;
    ASSERT_EQ(service.MonitorLogon("mon-" + std::to_string(i), 1, "code", 0, monitor),
              contract::TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE);
    ASSERT_TRUE(service.Diagnose()->WorkingDirectory);
  }
  const int most_lines = MinutesSince(start);
  served.StopServing();

  const std::string log = served.Host().Folder().ReadFile("EventLog.txt");
  for (const Kind& kind :
       {Kind{"Logon refused for ", "logons refused"}, Kind{"Monitor logon refused for ", "monitor logons refused"},
        Kind{"Running server diagnostics", "server diagnoses"}})
    ExpectALineAMinute(log, kind, kCalls, most_lines);
  EXPECT_LT(log.size(), 2000u * most_lines) << log;
}

// Any host in "Monitor Hosts" that knows a monitor's name and network can log it on at will: its
// logons are counted as the other repeated lines.
TEST(RepeatedLinesOfTheServer, AMonitorsLogonsFromAListedHostLeaveALineAMinuteAndTheRightCount) {
  ServedService served;
  const std::string network = MonitoredNetwork(served);
  constexpr int kCalls = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) MonitorLogon(served.Service(), network);
  const int most_lines = MinutesSince(start);
  served.StopServing();

  const std::string log = served.Host().Folder().ReadFile("EventLog.txt");
  ExpectALineAMinute(log, Kind{"Monitor \"mon-1\" of network " + network + " logged on with its name code", "monitor logons"},
                     kCalls, most_lines);
  EXPECT_LT(log.size(), 1000u * most_lines) << log;
}

// An outsider who fills the log first hides nothing he does next: with EventLog.txt at its bound,
// the refusals that follow from another address are written, the full file moved aside.
TEST(RepeatedLinesOfTheServer, WithTheLogAtItsBoundTheRefusalsThatFollowAreWritten) {
  ServedService served;
  WriteServedSetting(served.Host(), kLogonFailureLimit, 1);
  EXPECT_EQ(LogonCode(served.Service(), kAdminName, "wrong"), 1);
  EXPECT_EQ(LogonCode(served.Service(), kAdminName, "wrong"), 1) << "refused: the log begun";
  const std::string path = served.Host().Folder().Path() + "EventLog.txt";
  {
    // Lines of 100 bytes up to 10 bytes short of the bound.
    const std::size_t room = EventLogWriter::kMostBytes - 10 - served.Host().Folder().ReadFile("EventLog.txt").size();
    std::string lines;
    for (std::size_t line = 0; line < room / 100; ++line) lines += std::string(98, 'f') + "\r\n";
    std::ofstream(path, std::ios::binary | std::ios::app) << lines << std::string(room % 100, 'f');
  }
  SourceClient elsewhere(served.Host().Port(), "127.0.0.9");
  EXPECT_EQ(LogonCode(*elsewhere.proxy, kAdminName, kAdminPassword), 1);

  const std::string log = served.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_NE(log.find("Logon refused for \"Admin\" from 127.0.0.9"), std::string::npos) << log;
  EXPECT_LT(log.size(), 1000u);
  const std::string older = served.Host().Folder().ReadFile("EventLog.old.txt");
  EXPECT_GT(older.size(), EventLogWriter::kMostBytes - 200);
  EXPECT_NE(older.find(std::string(98, 'f') + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vex::service::testing
