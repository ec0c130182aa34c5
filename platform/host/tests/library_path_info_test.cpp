/*
 * Checks LibraryPathInfo against a table of URL paths, one test per row, each comparing the
 * returned optional with the row's expected path info.
 */
#include "platform/host/library_path_info.h"

#include <gtest/gtest.h>

namespace vex::host {
namespace {

struct PathCase {
  const char* name;
  const char* url_path;
  // Per the rows, nullopt means no whole segment matches the library name (in any case), and an
  // empty string means the name ends the path, as in "/VexServer.dll".
  std::optional<std::string> path_info;
};

class LibraryPathInfoTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LibraryPathInfoTest, FindsWhatFollowsTheLibrary) {
  EXPECT_EQ(LibraryPathInfo(GetParam().url_path), GetParam().path_info);
}

// The lambda names each instance after its row's name, such as AtRoot.
INSTANTIATE_TEST_SUITE_P(
    Paths, LibraryPathInfoTest,
    ::testing::Values(PathCase{"AtRoot", "/VexServer.dll/BIN", "/BIN"},
                      PathCase{"UnderPrefix", "/vex/site/VexServer.dll/SOAP", "/SOAP"},
                      PathCase{"LibraryNameInOtherCase", "/VEXSERVER.DLL/bin", "/bin"},
                      PathCase{"LibraryAlone", "/VexServer.dll", ""},
                      PathCase{"DeeperPathInfo", "/VexServer.dll/BIN/more", "/BIN/more"},
                      PathCase{"NameOnlyAsPrefixOfSegment", "/VexServer.dllx/BIN", std::nullopt},
                      PathCase{"NameInsideSegment", "/MyVexServer.dll/BIN", std::nullopt},
                      PathCase{"NoLibrary", "/BIN", std::nullopt},
                      PathCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::host
