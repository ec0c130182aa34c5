#include "vex/settings/event_log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/settings/tests/mount_namespace.h"
#include "platform/settings/tests/system_call_filter.h"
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

constexpr std::size_t kBound = 1000;

// The numbered line the log takes as its `n`th, about 90 bytes with its time stamp.
std::string Numbered(int n) { return "line " + std::to_string(n) + " " + std::string(60, 'x'); }

// The number of a line written by Numbered; -1 for another line.
int NumberOf(const std::string& line) {
  std::smatch found;
  return std::regex_search(line, found, std::regex(R"( line (\d+) x+$)")) ? std::stoi(found[1]) : -1;
}

// The fresh log after lines moved aside: it begins with the line that says so, goes on with the
// line after the last one of the older generation, and ends with the newest. Both files keep the
// bound.
void ExpectNewestKept(const std::string& fresh, const std::string& older, const std::string& older_name, int newest) {
  EXPECT_LE(fresh.size(), kBound);
  EXPECT_LE(older.size(), kBound);
  const auto lines = SplitLines(fresh);
  const auto older_lines = SplitLines(older);
  ASSERT_GE(lines.size(), 2u);
  ASSERT_FALSE(older_lines.empty());
  EXPECT_TRUE(lines.front().ends_with(" reached its bound of 1,000 bytes: the lines before this one are in " +
                                      older_name))
      << lines.front();
  EXPECT_EQ(NumberOf(lines[1]), NumberOf(older_lines.back()) + 1) << "a line was lost between the two files";
  EXPECT_EQ(NumberOf(lines.back()), newest);
}

// Whoever fills the log cannot hide what follows: at its bound the full file moves aside once,
// replacing the older generation, and every line is still written.
TEST(EventLog, AtItsBoundTheFullFileMovesAsideAndTheNewestLinesAreKept) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  EventLogWriter writer(kBound);
  for (int n = 0; n < 100; ++n) ASSERT_TRUE(writer.Write(path, Numbered(n))) << n;
  ExpectNewestKept(folder.ReadFile("EventLog.txt"), folder.ReadFile("EventLog.old.txt"), "EventLog.old.txt", 99);
  EXPECT_GT(NumberOf(SplitLines(folder.ReadFile("EventLog.old.txt")).back()), 80) << "the older generation was not replaced";
}

// The log names callers: one kept from other users stays so as it moves aside.
TEST(EventLog, TheFreshFileKeepsTheFullOnesPermissions) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  EventLogWriter writer(kBound);
  ASSERT_TRUE(writer.Write(path, Numbered(0)));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  for (int n = 1; n < 20; ++n) ASSERT_TRUE(writer.Write(path, Numbered(n))) << n;
  ASSERT_FALSE(folder.ReadFile("EventLog.old.txt").empty());
  struct stat fresh {};
  ASSERT_EQ(::stat(path.c_str(), &fresh), 0);
  EXPECT_EQ(fresh.st_mode & 0777, 0600u);
}

// The log as a second name of a file kept elsewhere.
struct LinkedLog {
  const char* name;
  int (*link)(const char* elsewhere, const char* path);
  // Where the older generation goes: beside the file a symbolic link names, beside the name a
  // file with two names is written through.
  const char* older_in_elsewhere;
  const char* older_in_folder;
};

void PrintTo(const LinkedLog& linked, std::ostream* out) { *out << linked.name; }

class LinkedLogs : public ::testing::TestWithParam<LinkedLog> {};

// A log kept elsewhere stays the file its name reaches: a link moves the file it names aside in
// its own folder, a file with another name is copied aside and emptied in place.
TEST_P(LinkedLogs, KeepTheirFileAsTheFullLogMovesAside) {
  testing::TempFolder folder;
  testing::TempFolder elsewhere;
  const std::string kept = elsewhere.Path() + "site.log";
  const std::string path = folder.Path() + "EventLog.txt";
  elsewhere.WriteFile("site.log", "");
  ASSERT_EQ(GetParam().link(kept.c_str(), path.c_str()), 0);
  EventLogWriter writer(kBound);
  for (int n = 0; n < 30; ++n) ASSERT_TRUE(writer.Write(path, Numbered(n))) << n;

  struct stat named {};
  struct stat file {};
  ASSERT_EQ(::stat(path.c_str(), &named), 0);
  ASSERT_EQ(::stat(kept.c_str(), &file), 0);
  EXPECT_EQ(named.st_ino, file.st_ino) << "the name no longer reaches the kept file";
  const bool beside_elsewhere = *GetParam().older_in_elsewhere != '\0';
  const std::string older_name = beside_elsewhere ? GetParam().older_in_elsewhere : GetParam().older_in_folder;
  ExpectNewestKept(elsewhere.ReadFile("site.log"),
                   (beside_elsewhere ? elsewhere : folder).ReadFile(older_name), older_name, 29);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedLogs,
                         ::testing::Values(LinkedLog{"SymbolicLink", ::symlink, "site.old.log", ""},
                                           LinkedLog{"HardLink", ::link, "", "EventLog.old.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A container gets its log as a file mounted over its own: that file cannot be moved, so it is
// copied aside and emptied in place, and stays the file the host reads. Skipped without the right
// to make a mount namespace (not root).
TEST(EventLog, AFileMountedOverTheLogIsCopiedAsideAndEmptiedInPlace) {
  testing::TempFolder host;
  testing::TempFolder container;
  host.WriteFile("vex.log", "");
  container.WriteFile("EventLog.txt", "");
  const std::string no_namespace = testing::InMountNamespaceOfItsOwn([&] {
    const std::string mounted = container.Path() + "EventLog.txt";
    ASSERT_EQ(testing::MountFileOver(host.Path() + "vex.log", mounted), "");
    EventLogWriter writer(kBound);
    for (int n = 0; n < 30; ++n) ASSERT_TRUE(writer.Write(mounted, Numbered(n))) << n;
    ExpectNewestKept(host.ReadFile("vex.log"), container.ReadFile("EventLog.old.txt"), "EventLog.old.txt", 29);
  });
  if (!no_namespace.empty()) GTEST_SKIP() << "no mount namespace of its own: " << no_namespace;
}

// Two processes writing one log take turns through the file's lock: each line is written, whole,
// and each file within the bound, however often the log moved aside under the other.
TEST(EventLog, TwoProcessesMovingTheLogAsideKeepWholeLinesWithinTheBound) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  EventLogWriter(kBound).Write(path, "started");
  const auto lines_not_written = [&](const char* who) {
    EventLogWriter writer(kBound);
    int lost = 0;
    for (int n = 0; n < 200; ++n) lost += !writer.Write(path, Numbered(n) + who);
    return lost;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(lines_not_written("c") == 0 ? 0 : 1);
  EXPECT_EQ(lines_not_written("p"), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process did not write every line";
  for (const char* name : {"EventLog.txt", "EventLog.old.txt"}) {
    const std::string content = folder.ReadFile(name);
    EXPECT_LE(content.size(), kBound) << name;
    for (const std::string& line : SplitLines(content))
      EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (line \d+ x{60}[cp]|.* reached its bound .*))")))
          << name << ": " << line;
  }
}

// Waits until the thread `tid` is blocked taking a file lock; fails when `finished` came first, or
// when the kernel does not tell which call the thread waits in.
::testing::AssertionResult AwaitBlockedOnALock(pid_t tid, const std::atomic<bool>& finished) {
  const std::string call = "/proc/self/task/" + std::to_string(tid) + "/syscall";
  while (!finished) {
    std::string number;  // "running" while it runs
    if (!(std::ifstream(call) >> number)) return ::testing::AssertionFailure() << "cannot read " << call;
    if (number == std::to_string(SYS_flock)) return ::testing::AssertionSuccess();
    std::this_thread::yield();
  }
  return ::testing::AssertionFailure() << "wrote without waiting for the file's lock";
}

// A run's first line empties the log in its turn: while another writer holds the file's lock
// (mid-way through a line, or moving the full log aside) every line it may copy or move is there.
TEST(EventLog, AProcessEmptiesTheLogOnlyInItsTurn) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  ASSERT_TRUE(EventLogWriter(kBound).Write(path, "from the other process"));
  const std::string before = folder.ReadFile("EventLog.txt");
  const int held = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::atomic<pid_t> tid = 0;
  std::atomic<bool> finished = false;
  std::thread next_run([&] {
    tid = ::gettid();
    EventLogWriter(kBound).Write(path, "next run");
    finished = true;
  });
  while (tid == 0) std::this_thread::yield();
  EXPECT_TRUE(AwaitBlockedOnALock(tid, finished));
  EXPECT_EQ(folder.ReadFile("EventLog.txt"), before) << "emptied under the writer that holds the lock";
  ::close(held);
  next_run.join();
  const auto lines = SplitLines(folder.ReadFile("EventLog.txt"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(" next run"));
}

struct CrashStep {
  const char* name;
  long number;
};

void PrintTo(const CrashStep& step, std::ostream* out) { *out << step.name; }

class CrashesMidMove : public ::testing::TestWithParam<CrashStep> {};

// A process killed at any step of moving the full log aside leaves the next run an older
// generation of its own: the next run's first line empties only the log.
TEST_P(CrashesMidMove, LeaveTheNextRunAnOlderGenerationOfItsOwn) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    EventLogWriter writer(kBound);
    for (int n = 0; n < 15; ++n) writer.Write(path, Numbered(n));  // moved aside once already
    if (!testing::DieAtSystemCall(GetParam().number)) _exit(2);
    for (int n = 15; n < 40; ++n) writer.Write(path, Numbered(n));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no system call filter";
  ASSERT_TRUE(EventLogWriter(kBound).Write(path, "next run"));
  struct stat log {};
  struct stat older {};
  ASSERT_EQ(::stat(path.c_str(), &log), 0);
  ASSERT_EQ(::stat((folder.Path() + "EventLog.old.txt").c_str(), &older), 0) << "the older generation is gone";
  EXPECT_NE(log.st_ino, older.st_ino) << "the log and its older generation are one file";
  const auto older_lines = SplitLines(folder.ReadFile("EventLog.old.txt"));
  ASSERT_FALSE(older_lines.empty());
  EXPECT_GE(NumberOf(older_lines.back()), 0) << older_lines.back();
}

INSTANTIATE_TEST_SUITE_P(Steps, CrashesMidMove,
                         ::testing::Values(CrashStep{"Unlink", SYS_unlink}, CrashStep{"Link", SYS_link},
                                           CrashStep{"Rename", SYS_rename}, CrashStep{"Renameat2", SYS_renameat2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shared folder (sticky, as /tmp) where the log belongs to another account: the log cannot be
// renamed there, so it is copied aside and emptied in place, and the two stay two files. Needs
// root to act as that other account.
TEST(EventLog, ALogOfAnotherAccountInAStickyFolderIsCopiedAside) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to write as another account";
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  ASSERT_EQ(::chmod(folder.Path().c_str(), 01777), 0);
  folder.WriteFile("EventLog.txt", "");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    EventLogWriter writer(kBound);
    for (int n = 0; n < 30; ++n)
      if (!writer.Write(path, Numbered(n))) _exit(1);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  struct stat log {};
  struct stat older {};
  ASSERT_EQ(::stat(path.c_str(), &log), 0);
  ASSERT_EQ(::stat((folder.Path() + "EventLog.old.txt").c_str(), &older), 0);
  EXPECT_NE(log.st_ino, older.st_ino) << "the log and its older generation are one file";
  ExpectNewestKept(folder.ReadFile("EventLog.txt"), folder.ReadFile("EventLog.old.txt"), "EventLog.old.txt", 29);
}

// Where the older generation cannot take the full log and the log's name cannot take it back,
// the full log keeps the name it was moved to, and the line that tells the move names that one.
TEST(EventLog, AFullLogThatNoNameTakesBackIsToldWhereItStays) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  int swaps = 0;
  const std::string no_filter = testing::AnsweringSystemCalls(
      {SYS_rename, SYS_renameat2},
      [&] {
        EventLogWriter writer(kBound);
        for (int n = 0; n < 15; ++n) ASSERT_TRUE(writer.Write(path, Numbered(n))) << n;
      },
      [&](long number) { return number == SYS_renameat2 && ++swaps == 1 ? 0 : EIO; });
  if (!no_filter.empty()) GTEST_SKIP() << "no system call filter: " << no_filter;
  const auto lines = SplitLines(folder.ReadFile("EventLog.txt"));
  ASSERT_FALSE(lines.empty());
  std::smatch aside;
  ASSERT_TRUE(std::regex_search(lines.front(), aside, std::regex(R"(are in (EventLog\.txt\.\w{6})$)")))
      << lines.front();
  ExpectNewestKept(folder.ReadFile("EventLog.txt"), folder.ReadFile(aside[1]), aside[1], 14);
}

// A line of a megabyte of one character.
struct LongLine {
  const char* name;
  std::string character;  // a byte that starts no UTF-8 character counts as one
};

void PrintTo(const LongLine& line, std::ostream* out) { *out << line.name; }

class LongLines : public ::testing::TestWithParam<LongLine> {};

// A line quoting a caller's megabyte in another library's words is cut after its first
// kMostCharacters characters, whatever their bytes, and says so; the next line follows it.
TEST_P(LongLines, AreCutByWholeCharacters) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "EventLog.txt";
  const std::string& character = GetParam().character;
  const std::string quoting = "Database error: \"";  // characters of a byte each
  std::string text = quoting;
  while (text.size() < std::size_t{1} << 20) text += character;
  EventLogWriter writer;
  ASSERT_TRUE(writer.Write(path, text));
  ASSERT_TRUE(writer.Write(path, "next"));
  const auto lines = SplitLines(folder.ReadFile("EventLog.txt"));
  ASSERT_EQ(lines.size(), 2u);
  std::string cut = quoting;
  for (std::size_t n = quoting.size(); n < EventLogWriter::kMostCharacters; ++n) cut += character;
  EXPECT_TRUE(lines[0].ends_with(" " + cut + "...")) << lines[0].substr(0, 80) << " of " << lines[0].size() << " bytes";
  EXPECT_TRUE(lines[1].ends_with(" next"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LongLines,
                         ::testing::Values(LongLine{"Ascii", "x"}, LongLine{"TwoBytes", "\xC3\xA9"},
                                           LongLine{"FourBytes", "\xF0\x9F\x98\x80"}, LongLine{"NoCharacter", "\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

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
