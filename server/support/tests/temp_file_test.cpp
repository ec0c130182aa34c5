/*
 * Tests TempFile and RemoveStaleTempFiles in a scratch folder loaded as the server paths. Two live
 * files get distinct names of the Vex<hex>.tmp form, are empty with mode 0600 and vanish with
 * their objects; a file in place of the Temp folder makes construction throw; stale removal takes
 * only unheld files of the exact name form.
 */
#include "server/support/temp_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <stdexcept>

#include "vex/settings/server_paths.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

TEST(TempFile, MakesNewEmptyPrivateFilesInTheTempFolderAndRemovesThem) {
  testing::TempFolder folder;
  LoadServerPaths(folder.Path());
  std::string names[2];
  {
    const TempFile first, second;
    EXPECT_NE(first.Path(), second.Path());
    // The folder path is regex-escaped so that its dots and other special characters match
    // literally before the Temp/Vex name pattern.
    const std::regex form(std::regex_replace(folder.Path(), std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                             R"(\$&)") +
                          R"(Temp/Vex[0-9A-F]{1,4}\.tmp)");
    for (const TempFile* file : {&first, &second}) {
      EXPECT_TRUE(std::regex_match(file->Path(), form)) << file->Path();
      struct stat st {};
      ASSERT_EQ(::stat(file->Path().c_str(), &st), 0);
      EXPECT_EQ(st.st_size, 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    names[0] = first.Path();
    names[1] = second.Path();
  }
  for (const std::string& name : names) EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

TEST(TempFile, AFolderThatCannotBeMadeIsAnError) {
  testing::TempFolder folder;
  folder.WriteFile("Temp", "a file where the folder should be");
  LoadServerPaths(folder.Path());
  EXPECT_THROW(TempFile(), std::runtime_error);
}

// What a killed server left goes; a file a running server holds, and files of other names, stay.
TEST(TempFile, AStartRemovesTheFilesNoRunningServerHolds) {
  testing::TempFolder folder;
  LoadServerPaths(folder.Path());
  std::filesystem::create_directory(folder.Path() + "Temp");
  // Vex12345.tmp has five digits and Vexab.tmp lower-case ones, so neither fits the name form and
  // both stay; Vex1.tmp and VexFFFF.tmp fit and, held by no one, go.
  for (const char* name : {"Temp/Vex1.tmp", "Temp/VexFFFF.tmp", "Temp/Vex12345.tmp", "Temp/Vexab.tmp", "Temp/notes.tmp"})
    folder.WriteFile(name, "left");
  const TempFile held;  // a name not taken above
  // Two, not three: the held file's shared lock keeps the exclusive lock the removal needs from
  // being taken.
  EXPECT_EQ(RemoveStaleTempFiles(), 2u);
  EXPECT_TRUE(std::filesystem::exists(held.Path()));
  for (const char* name : {"Temp/Vex12345.tmp", "Temp/Vexab.tmp", "Temp/notes.tmp"})
    EXPECT_EQ(folder.ReadFile(name), "left") << name;
  for (const char* name : {"Temp/Vex1.tmp", "Temp/VexFFFF.tmp"})
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + name)) << name;
}

TEST(TempFile, AStartWithoutATempFolderRemovesNothing) {
  testing::TempFolder folder;
  LoadServerPaths(folder.Path());
  // The missing Temp folder ends the directory iteration through its error code instead of
  // throwing.
  EXPECT_EQ(RemoveStaleTempFiles(), 0u);
}

}  // namespace
}  // namespace vex
