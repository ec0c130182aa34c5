#include "vex/settings/ini_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings/tests/mount_namespace.h"
#include "platform/settings/tests/temp_folder.h"
#include "vex/settings/ini_document.h"

namespace vex {
namespace {

// Read system calls this thread has made so far.
long ReadCalls() {
  std::ifstream io("/proc/thread-self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

TEST(IniFile, ConcurrentWritersOfDifferentKeysLoseNone) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "settings.ini");
  constexpr int kThreads = 8;
  constexpr int kKeysPerThread = 15;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&file, t] {
      for (int k = 0; k < kKeysPerThread; ++k)
        file.Write("Settings", "Key " + std::to_string(t) + "." + std::to_string(k),
                   std::to_string(t * 1000 + k));
    });
  }
  for (auto& writer : writers) writer.join();
  for (int t = 0; t < kThreads; ++t)
    for (int k = 0; k < kKeysPerThread; ++k)
      EXPECT_EQ(file.Read("Settings", "Key " + std::to_string(t) + "." + std::to_string(k)),
                std::to_string(t * 1000 + k));
}

constexpr int kKeysEachProcess = 40;

// A parent writes keys "Parent 0", "Parent 1"... through `parent_path` while a child process
// writes keys "Child 0"... through `child_path`, one file by one name or by two.
void WriteFromTwoProcesses(const std::string& parent_path, const std::string& child_path) {
  const auto write = [](const std::string& path, const char* prefix) {
    const IniFile file(path);
    for (int k = 0; k < kKeysEachProcess; ++k) file.Write("Settings", prefix + std::to_string(k), "1");
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    write(child_path, "Child ");
    _exit(0);
  }
  write(parent_path, "Parent ");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Every key both processes wrote is in the file `path` names.
void ExpectTheKeysOfBothProcesses(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const IniDocument written = IniDocument::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
  for (int k = 0; k < kKeysEachProcess; ++k) {
    EXPECT_TRUE(written.Value("Settings", "Child " + std::to_string(k))) << k;
    EXPECT_TRUE(written.Value("Settings", "Parent " + std::to_string(k))) << k;
  }
}

// Server processes that share one working folder write its settings.ini too.
TEST(IniFile, WritersInTwoProcessesLoseNoKey) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  WriteFromTwoProcesses(path, path);
  ExpectTheKeysOfBothProcesses(path);
}

TEST(IniFile, TheNextReadSeesTheValueJustWritten) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  for (const std::string value : {"first", "second", "third"}) {
    IniFile(path).Write("Settings", "Key", value);
    EXPECT_EQ(IniFile(path).Read("Settings", "key"), value);
  }
}

TEST(IniFile, SeesAFileReplacedFromOutside) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "settings.ini");
  file.Write("Settings", "Key", "ours");
  ASSERT_EQ(file.Read("Settings", "Key"), "ours");
  folder.WriteFile("settings.ini", "[Settings]\nKey=edited by hand\n");
  EXPECT_EQ(file.Read("Settings", "Key"), "edited by hand");
}

// A change made in place keeps the inode and, here, the size; the modification time is set so
// that only the nanoseconds differ, or back to exactly what it was.
struct InPlaceChange {
  const char* name;
  int age_seconds;    // how old the file's stamp is when first read
  long nanoseconds;   // added to the stamp by the change
};

void PrintTo(const InPlaceChange& change, std::ostream* out) { *out << change.name; }

class InPlaceChanges : public ::testing::TestWithParam<InPlaceChange> {};

TEST_P(InPlaceChanges, AreSeenByTheNextRead) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  folder.WriteFile("settings.ini", "[Settings]\nKey=1\n");
  timespec stamp{};
  ::clock_gettime(CLOCK_REALTIME, &stamp);
  stamp.tv_sec -= GetParam().age_seconds;
  stamp.tv_nsec = 500'000'000;
  const timespec times[2] = {stamp, stamp};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  const IniFile file(path);
  ASSERT_EQ(file.Read("Settings", "Key"), "1");
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << "[Settings]\nKey=2\n";
  timespec changed = stamp;
  changed.tv_nsec += GetParam().nanoseconds;
  const timespec after_times[2] = {changed, changed};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), after_times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_size, before.st_size);

  EXPECT_EQ(file.Read("Settings", "Key"), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceChanges,
    ::testing::Values(InPlaceChange{"SameStampWhileYoung", 0, 0}, InPlaceChange{"NanosecondLaterWhileYoung", 0, 1},
                      InPlaceChange{"NanosecondLaterWhenOld", 3600, 1}, InPlaceChange{"SameStampWhenOld", 3600, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, AnUnchangedFileIsParsedOnceAndAChangedOneAgain) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  folder.WriteFile("settings.ini", "[Settings]\nKey=1\n");
  const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  const IniFile file(path);
  const auto first = file.Document();
  EXPECT_EQ(file.Document(), first);
  file.Write("Settings", "Key", "2");
  EXPECT_NE(file.Document(), first);
  EXPECT_EQ(file.Read("Settings", "Key"), "2");
}

// A file that is young (written within the last seconds, when a stamp cannot tell a change) is
// read again after an event naming it, and stays the same object while it is as it was, which a
// reader comparing objects relies on; a new mode is a change.
TEST(IniFile, AYoungFileReadAgainAsItWasIsTheSameObject) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  folder.WriteFile("settings.ini", "[Settings]\nKey=1\n");
  const IniFile file(path);
  const auto first = file.Document();
  ::close(::open(path.c_str(), O_WRONLY | O_CLOEXEC));  // an event naming it, no change
  EXPECT_EQ(file.Document(), first);
  ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
  const auto made_read_only = file.Document();
  EXPECT_NE(made_read_only, first);
  EXPECT_EQ(*made_read_only, *first);
}

// A file system whose clock ticks coarsely (as every one did before Linux 6.13) gives a change
// made within the tick of the one before it the same times: a new mode is a change all the same.
// The folder is one in memory whose times tick so, in a mount namespace of its own; the mode is
// changed until two changes fall within one tick.
TEST(IniFile, AModeChangedWithinTheTickOfTheChangeBeforeIsAChange) {
  testing::TempFolder folder;
  bool within_one_tick = false;
  const std::string no_namespace = testing::InMountNamespaceOfItsOwn([&] {
    ASSERT_EQ(::mount("ramfs", folder.Path().c_str(), "ramfs", 0, nullptr), 0) << std::strerror(errno);
    const std::string path = folder.Path() + "settings.ini";
    folder.WriteFile("settings.ini", "[Settings]\nKey=1\n");
    const IniFile file(path);
    for (int changes = 0; changes < 1000 && !within_one_tick; ++changes) {
      const auto before = file.Document();
      struct stat was {};
      ASSERT_EQ(::stat(path.c_str(), &was), 0);
      ASSERT_EQ(::chmod(path.c_str(), (was.st_mode & 0777) == 0400 ? 0600 : 0400), 0);
      struct stat now {};
      ASSERT_EQ(::stat(path.c_str(), &now), 0);
      within_one_tick = now.st_ctim.tv_sec == was.st_ctim.tv_sec && now.st_ctim.tv_nsec == was.st_ctim.tv_nsec;
      if (within_one_tick) {
        EXPECT_NE(file.Document(), before);
      }
    }
  });
  if (!no_namespace.empty()) GTEST_SKIP() << "no mount namespace of its own: " << no_namespace;
  if (!within_one_tick) GTEST_SKIP() << "no two changes within one tick of the file system's clock";
}

// A missing file is one empty copy while it stays missing, so that what a reader derived from it
// stands; the file is seen as soon as it appears.
TEST(IniFile, AMissingFileIsOneCopyUntilItAppears) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "config.ini");
  const auto missing = file.Document();
  EXPECT_EQ(file.Document(), missing);
  folder.WriteFile("config.ini", "[Paths]\nAppPath=/srv\n");
  EXPECT_EQ(file.Read("Paths", "AppPath"), "/srv");
}

// A server reads its settings several times a message: within a scope only the first read looks
// at the watch, and a change made meanwhile shows from the next scope on.
TEST(IniFile, AScopeLooksAtTheWatchOnceAndTheNextScopeSeesAChange) {
  testing::TempFolder folder;
  folder.WriteFile("settings.ini", "[Settings]\nKey=1\n");
  const IniFile file(folder.Path() + "settings.ini");
  ASSERT_EQ(file.Read("Settings", "Key"), "1");
  const long before = ReadCalls();
  const long counting = ReadCalls() - before;  // what counting costs
  {
    const IniFile::Scope scope;
    const long start = ReadCalls();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(file.Read("Settings", "Key"), "1");
    EXPECT_LE(ReadCalls() - start - counting, 1);
    folder.WriteFile("settings.ini", "[Settings]\nKey=2\n");
    EXPECT_EQ(file.Read("Settings", "Key"), "1");
  }
  const IniFile::Scope next;
  EXPECT_EQ(file.Read("Settings", "Key"), "2");
}

// Busy server threads share their looks: another thread's look that began after a scope opened
// has seen what the scope's own look would have, and a look that began before has not.
TEST(IniFile, AScopeTakesAnotherThreadsLaterLookForItsOwn) {
  testing::TempFolder folder;
  folder.WriteFile("settings.ini", "[Settings]\nKey=1\n");
  const IniFile file(folder.Path() + "settings.ini");
  ASSERT_EQ(file.Read("Settings", "Key"), "1");
  const long before = ReadCalls();
  const long counting = ReadCalls() - before;
  auto read_on_another_thread = [&file](const char* expected) {
    std::thread([&file, expected] { EXPECT_EQ(file.Read("Settings", "Key"), expected); }).join();
  };
  {
    const IniFile::Scope scope;
    folder.WriteFile("settings.ini", "[Settings]\nKey=2\n");
    read_on_another_thread("2");
    const long start = ReadCalls();
    EXPECT_EQ(file.Read("Settings", "Key"), "2");
    EXPECT_EQ(ReadCalls() - start, counting);
  }
  folder.WriteFile("settings.ini", "[Settings]\nKey=3\n");
  read_on_another_thread("3");
  folder.WriteFile("settings.ini", "[Settings]\nKey=4\n");
  const IniFile::Scope scope;
  EXPECT_EQ(file.Read("Settings", "Key"), "4");
}

// Reads until the key has the value or a bound passes; the bound only ends a test that fails.
std::optional<std::string> ReadOnceItIs(const IniFile& file, const std::string& key, const std::string& value) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{20};
  while (file.Read("Settings", key) != value && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  return file.Read("Settings", key);
}

// The folder of settings.ini a link switched to another folder, as a release switch does: the
// switch shows within a second, and from then on the new folder is watched, so that a change
// made in it shows at the next read.
TEST(IniFile, AFolderLinkSwitchedIsSeenSoonAndTheNewFolderWatched) {
  testing::TempFolder folder;
  for (const std::string release : {"1", "2"}) {
    std::filesystem::create_directory(folder.Path() + release);
    folder.WriteFile(release + "/settings.ini", "[Settings]\nKey=release " + release + "\n");
  }
  std::filesystem::create_directory_symlink("1", folder.Path() + "current");
  const IniFile file(folder.Path() + "current/settings.ini");
  ASSERT_EQ(file.Read("Settings", "Key"), "release 1");
  std::filesystem::create_directory_symlink("2", folder.Path() + "switched");
  std::filesystem::rename(folder.Path() + "switched", folder.Path() + "current");
  ASSERT_EQ(ReadOnceItIs(file, "Key", "release 2"), "release 2");
  for (const std::string value : {"edited", "edited again"}) {
    folder.WriteFile("2/settings.ini", "[Settings]\nKey=" + value + "\n");
    EXPECT_EQ(file.Read("Settings", "Key"), value);
  }
}

// A container gets settings.ini as a file mounted over its own, and the host edits it in place:
// the container's folder sees no change, but the reads see it within a second. The mounted file
// cannot be replaced: a write goes into it in place, keeping what the host wrote. The mount is
// made in a mount namespace of one thread's own, which ends with the thread; without the right to
// make one (not root) the test is skipped.
TEST(IniFile, AFileMountedOverTheSettingsIsWrittenInPlaceAndAnEditOutsideIsSeenSoon) {
  testing::TempFolder host;
  testing::TempFolder container;
  host.WriteFile("settings.ini", "[Settings]\nKey=1\n");
  container.WriteFile("settings.ini", "");
  const std::string no_namespace = testing::InMountNamespaceOfItsOwn([&] {
    const std::string mounted = container.Path() + "settings.ini";
    ASSERT_EQ(testing::MountFileOver(host.Path() + "settings.ini", mounted), "");
    const IniFile file(mounted);
    ASSERT_EQ(file.Read("Settings", "Key"), "1");
    host.WriteFile("settings.ini", "[Settings]\nKey=2\n");
    EXPECT_EQ(ReadOnceItIs(file, "Key", "2"), "2");
    file.Write("Settings", "Written", "yes");
    EXPECT_EQ(host.ReadFile("settings.ini"), "[Settings]\nKey=2\nWritten=yes\n");
    host.WriteFile("settings.ini", "[Settings]\nKey=3\n");
    EXPECT_EQ(ReadOnceItIs(file, "Key", "3"), "3");
  });
  if (!no_namespace.empty()) GTEST_SKIP() << "no mount namespace of its own: " << no_namespace;
}

// The settings.ini of the folder as a second name of a file kept elsewhere.
struct LinkedFile {
  const char* name;
  // Makes `path` a second name of `elsewhere`, which holds the file.
  int (*link)(const char* elsewhere, const char* path);
};

void PrintTo(const LinkedFile& linked, std::ostream* out) { *out << linked.name; }

class LinkedFiles : public ::testing::TestWithParam<LinkedFile> {};

// A write keeps the file the link names, so that an edit made through its other name later is
// still what the reads see.
TEST_P(LinkedFiles, StayLinkedThroughAWrite) {
  testing::TempFolder folder;
  testing::TempFolder elsewhere;
  elsewhere.WriteFile("site.ini", "[Settings]\nKept=yes\n");
  const std::string path = folder.Path() + "settings.ini";
  ASSERT_EQ(GetParam().link((elsewhere.Path() + "site.ini").c_str(), path.c_str()), 0);
  const IniFile file(path);
  file.Write("Settings", "Written", "1");

  struct stat named {};
  struct stat kept {};
  ASSERT_EQ(::stat(path.c_str(), &named), 0);
  ASSERT_EQ(::stat((elsewhere.Path() + "site.ini").c_str(), &kept), 0);
  EXPECT_EQ(named.st_ino, kept.st_ino) << "still one file";
  EXPECT_EQ(elsewhere.ReadFile("site.ini"), "[Settings]\nKept=yes\nWritten=1\n");
  elsewhere.WriteFile("site.ini", "[Settings]\nKept=edited\n");
  EXPECT_EQ(ReadOnceItIs(file, "Kept", "edited"), "edited");
}

// Server processes whose folders each hold a name of one settings.ini take turns as well.
TEST_P(LinkedFiles, WritersInTwoProcessesThroughTwoNamesLoseNoKey) {
  testing::TempFolder folder;
  testing::TempFolder elsewhere;
  elsewhere.WriteFile("site.ini", "[Settings]\n");
  const std::string kept = elsewhere.Path() + "site.ini";
  const std::string path = folder.Path() + "settings.ini";
  ASSERT_EQ(GetParam().link(kept.c_str(), path.c_str()), 0);
  WriteFromTwoProcesses(path, kept);
  ExpectTheKeysOfBothProcesses(kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedFiles,
                         ::testing::Values(LinkedFile{"SymbolicLink", ::symlink}, LinkedFile{"HardLink", ::link}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link whose file cannot be written beside it: the write is refused, naming the file alone, and
// the link stays a link.
TEST(IniFile, AWriteThatCannotKeepTheLinkIsRefused) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  ASSERT_EQ(::symlink((folder.Path() + "missing/site.ini").c_str(), path.c_str()), 0);
  try {
    IniFile(path).Write("Settings", "Key", "v");
    ADD_FAILURE() << "written";
  } catch (const IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to settings.ini: No such file or directory");
  }
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A file with other names, written in place on a disk with no room left for what the write adds:
// the write is refused and the file is left as it was, never cut where the room ended.
TEST(IniFile, AWriteInPlaceWithoutRoomLeavesTheFileAsItWas) {
  testing::TempFolder folder;
  const std::string no_namespace = testing::InMountNamespaceOfItsOwn([&] {
    ASSERT_EQ(testing::MountSmallFolderOver(folder.Path(), 64 << 10), "");
    const std::string before = "[Settings]\nKept=" + std::string(4000, 'k') + "\n";  // one page
    folder.WriteFile("settings.ini", before);
    const std::string path = folder.Path() + "settings.ini";
    ASSERT_EQ(::link(path.c_str(), (folder.Path() + "other.ini").c_str()), 0);
    {
      std::ofstream filler(folder.Path() + "filler", std::ios::binary);
      const std::string page(4096, 'f');
      for (int pages = 0; pages < 64 && filler.write(page.data(), page.size()).flush(); ++pages) {
      }
    }
    EXPECT_THROW(IniFile(path).Write("Settings", "Grown", std::string(200, 'g')), IniWriteError);
    const std::string after = folder.ReadFile("settings.ini");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before);
  });
  if (!no_namespace.empty()) GTEST_SKIP() << "no mount namespace of its own: " << no_namespace;
}

TEST(IniFile, WrittenFileIsReadableByItsOwnerOnly) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "settings.ini");
  file.Write("Settings", "DB Password", "x");
  struct stat st {};
  ASSERT_EQ(::stat(file.Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniFile, MissingFileReadsAsAbsentAndAMissingFolderFailsTheWrite) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "missing/settings.ini");
  EXPECT_EQ(file.Read("Settings", "Key"), std::nullopt);
  EXPECT_THROW(file.Write("Settings", "Key", "v"), IniWriteError);
}

TEST(IniFile, AnUnreadableFileIsNotOverwritten) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // a folder opens but cannot be read
  const IniFile file(path);
  EXPECT_EQ(file.Read("Settings", "Key"), std::nullopt);
  EXPECT_THROW(file.Write("Settings", "Key", "v"), IniWriteError);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
}  // namespace vex
