/*
 * Checks the path helpers against the running test program: the library folder and file name, the
 * application folder, the temporary folder, trailing-slash handling and the built file version.
 */
#include "vex/lib/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vex::lib {
namespace {

TEST(Paths, LibraryPathIsTheFolderOfTheRunningProgram) {
  // The tests link the library statically, so the module is the test program itself.
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
  // The folder comes back with a trailing slash, so the expected value adds one to parent_path.
  EXPECT_EQ(GetLibraryPath(), program.parent_path().string() + "/");
  EXPECT_EQ(GetLibraryFileName(), program.filename().string());
  EXPECT_EQ(GetAppPath(), GetLibraryPath());
}

TEST(Paths, TempFolderEndsWithASlash) {
  const std::string folder = GetTempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(Paths, WithTrailingSlashAddsOneWhereMissing) {
  EXPECT_EQ(WithTrailingSlash("/var/vex"), "/var/vex/");
  EXPECT_EQ(WithTrailingSlash("/var/vex/"), "/var/vex/");
  EXPECT_EQ(WithTrailingSlash(""), "");
}

TEST(Paths, FileVersionIsTheBuiltOne) {
  std::string version = "unchanged";
  // Starting from a marker value proves GetFileVersion writes the result rather than leaving the
  // string as it was.
  ASSERT_TRUE(GetFileVersion(version));
  EXPECT_EQ(version, VEX_TEST_FILE_VERSION);
}

}  // namespace
}  // namespace vex::lib
