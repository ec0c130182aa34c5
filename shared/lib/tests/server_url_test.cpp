/*
 * Checks how BuildServerURL completes a partial server address into a full one, and the helpers
 * that take the base address back out, add a trailing slash and test for a slash at a position.
 */
#include "vex/lib/server_url.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

struct UrlCase {
  const char* name;
  const char* serverString;
  const char* expected;
};

class BuildServerURLTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(BuildServerURLTest, CompletesTheAddress) {
  EXPECT_EQ(BuildServerURL(GetParam().serverString), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildServerURLTest,
    ::testing::Values(UrlCase{"Host", "server", "http://server/VexServer.dll/BIN"},
                    UrlCase{"HostWithSlash", "server/", "http://server/VexServer.dll/BIN"},
                    UrlCase{"Library", "server/VexServer.dll", "http://server/VexServer.dll/BIN"},
                    UrlCase{"LibraryWithSlash", "server/VexServer.dll/", "http://server/VexServer.dll/BIN"},
                    UrlCase{"Complete", "http://server/VexServer.dll/BIN", "http://server/VexServer.dll/BIN"},
                    UrlCase{"CompleteWithSlash", "server/VexServer.dll/BIN/", "http://server/VexServer.dll/BIN/"},
                    UrlCase{"Folders", "server/apps/vex", "http://server/apps/vex/VexServer.dll/BIN"},
                    UrlCase{"SchemeInUpperCase", "HTTP://server", "HTTP://server/VexServer.dll/BIN"},
                    UrlCase{"HttpsKeepsItsScheme", "https://server", "https://server/VexServer.dll/BIN"},
                    UrlCase{"HostContainingBIN", "CABINET/VexServer.dll", "http://CABINET/VexServer.dll/BIN"},
                    UrlCase{"LowerCaseHostContainingBin", "cabinet", "http://cabinet/VexServer.dll/BIN"},
                    UrlCase{"Blanks", "  server/  ", "http://server/VexServer.dll/BIN"}),
    CaseName());

TEST(ServerURL, BaseDropsTheLibraryAndOneSlash) {
  EXPECT_EQ(GetServerBaseURL("http://server/VexServer.dll/BIN"), "http://server");
  EXPECT_EQ(GetServerBaseURL("http://server/"), "http://server");
  EXPECT_EQ(IncludeTrailingSlash(GetServerBaseURL("http://server/VexServer.dll/BIN")), "http://server/");
  EXPECT_EQ(IncludeTrailingSlash("http://server/"), "http://server/");
}

// Positions count from 1, so in "a/" the slash is at 2; position 0 and positions past the end give
// false, also for an empty text.
TEST(ServerURL, IsSlashAtChecksTheBounds) {
  EXPECT_TRUE(IsSlashAt("a/", 2));
  EXPECT_FALSE(IsSlashAt("a/", 1));
  EXPECT_FALSE(IsSlashAt("a/", 0));
  EXPECT_FALSE(IsSlashAt("a/", 3));
  EXPECT_FALSE(IsSlashAt("", 0));
}

}  // namespace
}  // namespace vex::lib
