#include "server/support/temp_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <stdexcept>

#include "vex/settings/server_paths.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

TEST(NewTempFileName, MakesNewEmptyPrivateFilesInTheTempFolder) {
  testing::TempFolder folder;
  LoadServerPaths(folder.Path());
  const auto first = NewTempFileName();
  const auto second = NewTempFileName();
  EXPECT_NE(first, second);
  const std::regex form(std::regex_replace(folder.Path(), std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                           R"(\$&)") +
                        R"(Temp/Vex[0-9A-F]{1,4}\.tmp)");
  for (const auto& name : {first, second}) {
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

TEST(NewTempFileName, AFolderThatCannotBeMadeIsAnError) {
  testing::TempFolder folder;
  folder.WriteFile("Temp", "a file where the folder should be");
  LoadServerPaths(folder.Path());
  EXPECT_THROW(NewTempFileName(), std::runtime_error);
}

}  // namespace
}  // namespace vex
