/*
 * Exercises IniFile against real files in a temporary folder. The tests check that neither
 * concurrent nor successive writes are lost, and that each read reflects the file on disk rather
 * than a copy held in memory. They also check the permission bits of a written file and how a
 * missing file, a missing folder or an unreadable path behaves for reads and writes.
 */
#include "server/settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "server/settings/tests/temp_folder.h"

namespace vex {
namespace {

TEST(IniFile, ConcurrentWritersOfDifferentKeysLoseNone) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "settings.ini");
  constexpr int kThreads = 8;
  constexpr int kKeysPerThread = 15;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    // All eight threads share one IniFile and each writes 15 keys of its own, 120 in all. Thread
    // 3's key 7 is "Key 3.7" with the value "3007"; because k stays below 1000, no two keys get
    // the same value.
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

TEST(IniFile, TheNextReadSeesTheValueJustWritten) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  for (const std::string value : {"first", "second", "third"}) {
    IniFile(path).Write("Settings", "Key", value);
    // A fresh object is used for each step, and the key is read in lower case after being written
    // as "Key", so the test requires names to match ignoring case.
    EXPECT_EQ(IniFile(path).Read("Settings", "key"), value);
  }
}

TEST(IniFile, SeesAFileReplacedFromOutside) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "settings.ini");
  file.Write("Settings", "Key", "ours");
  ASSERT_EQ(file.Read("Settings", "Key"), "ours");
  // The file is replaced behind IniFile's back, and the next read must return the new text rather
  // than "ours".
  folder.WriteFile("settings.ini", "[Settings]\nKey=edited by hand\n");
  EXPECT_EQ(file.Read("Settings", "Key"), "edited by hand");
}

TEST(IniFile, WrittenFileIsReadableByItsOwnerOnly) {
  testing::TempFolder folder;
  const IniFile file(folder.Path() + "settings.ini");
  file.Write("Settings", "DB Password", "x");
  struct stat st {};
  ASSERT_EQ(::stat(file.Path().c_str(), &st), 0);
  // The 0777 mask keeps only the permission bits and drops the file-type bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniFile, MissingFileReadsAsAbsentAndAMissingFolderFailsTheWrite) {
  testing::TempFolder folder;
  // The "missing/" subfolder is never created.
  const IniFile file(folder.Path() + "missing/settings.ini");
  EXPECT_EQ(file.Read("Settings", "Key"), std::nullopt);
  EXPECT_THROW(file.Write("Settings", "Key", "v"), IniWriteError);
}

TEST(IniFile, AnUnreadableFileIsNotOverwritten) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "settings.ini";
  // A folder stands at the file's path. Reading it must give nullopt, and writing must throw
  // rather than replace it; the final stat checks that it is still a folder.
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
