#include "vex/settings/event_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

const std::regex kStamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )");

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (auto end = content.find("\r\n"); end != std::string::npos;
       start = end + 2, end = content.find("\r\n", start))
    lines.push_back(content.substr(start, end - start));
  EXPECT_EQ(start, content.size()) << "unterminated last line";
  return lines;
}

TEST(EventLog, FirstLineStartsTheFileAfreshLaterOnesAppend) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  folder.WriteFile("EventLog.txt", "from the previous run\r\n");
  EventLogWriter writer;
  ASSERT_TRUE(writer.Write(path, "first"));
  ASSERT_TRUE(writer.Write(path, "second\r\nwith two lines"));
  const auto lines = SplitLines(folder.ReadFile("EventLog.txt"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d first)")));
  EXPECT_TRUE(std::regex_search(lines[1], kStamp));
  EXPECT_TRUE(lines[1].ends_with(" second"));
  EXPECT_EQ(lines[2], "with two lines");
}

TEST(EventLog, AFileDeletedBetweenTwoLinesIsMadeAgain) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  EventLogWriter writer;
  ASSERT_TRUE(writer.Write(path, "one"));
  std::remove(path.c_str());
  ASSERT_TRUE(writer.Write(path, "two"));
  const auto lines = SplitLines(folder.ReadFile("EventLog.txt"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(" two"));
}

TEST(EventLog, ConcurrentWritersProduceWholeLines) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  EventLogWriter writer;
  constexpr int kThreads = 8;
  constexpr int kLines = 50;
  const std::string payload(300, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) writer.Write(path, std::to_string(t) + " " + payload);
    });
  for (auto& thread : threads) thread.join();
  const auto lines = SplitLines(folder.ReadFile("EventLog.txt"));
  ASSERT_EQ(lines.size(), size_t{kThreads * kLines});
  const std::regex whole(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \d x{300})");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, whole)) << line;
}

// Lines beyond the bound are dropped, and the first dropped is told once, within the bound; an
// emptied file takes lines again.
TEST(EventLog, TheFileStopsAtItsBoundSayingSoAndTakesLinesAgainOnceEmptied) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  constexpr std::size_t kBound = 1000;
  EventLogWriter writer(kBound);
  const std::string payload(60, 'x');
  int written = 0;
  for (int i = 0; i < 100; ++i) written += writer.Write(path, payload) ? 1 : 0;
  const std::string content = folder.ReadFile("EventLog.txt");
  EXPECT_LE(content.size(), kBound);
  const auto lines = SplitLines(content);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(written) + 1);
  EXPECT_GT(written, 5);
  EXPECT_TRUE(lines.back().ends_with(
      " EventLog.txt is full (1000 bytes): later lines are dropped until it is emptied or the program starts again"))
      << lines.back();

  folder.WriteFile("EventLog.txt", "");
  ASSERT_TRUE(writer.Write(path, "after emptying"));
  EXPECT_TRUE(folder.ReadFile("EventLog.txt").ends_with(" after emptying\r\n"));
}

TEST(EventLog, AnUnwritableFileIsReportedAsFailure) {
  testing::TempFolder folder;
  EventLogWriter writer;
  EXPECT_FALSE(writer.Write(folder.Path() + "missing/EventLog.txt", "lost"));
}

class EventLogInWorkingFolder : public testing::WorkingFolderTest {};

TEST_F(EventLogInWorkingFolder, WritesBesideTheSettings) {
  ASSERT_TRUE(WriteEventLog("Error connecting to SMTP server: refused"));
  EXPECT_TRUE(folder_.ReadFile("EventLog.txt").ends_with(" Error connecting to SMTP server: refused\r\n"));
}

}  // namespace
}  // namespace vex
