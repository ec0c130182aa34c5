/*
 * Checks that LoadOrCreateTokenKey writes a 32-byte, owner-only token.key on the first call and
 * returns the same key afterwards, and that each data folder gets a different key. It also checks
 * that a wrong-sized key file or a missing folder raises TokenKeyError and leaves the file
 * untouched.
 */
#include "server/token/token_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

TEST(TokenKey, MadeOnFirstStartKeptPrivateAndReadAfterwards) {
  testing::TempFolder folder;
  const auto made = LoadOrCreateTokenKey(folder.Path());
  struct stat st {};
  ASSERT_EQ(::stat((folder.Path() + "token.key").c_str(), &st), 0);
  // Masking with 0777 keeps only the permission bits, so type bits cannot spoil the comparison.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  EXPECT_EQ(LoadOrCreateTokenKey(folder.Path()), made);
  EXPECT_EQ(folder.ReadFile("token.key"), std::string(made.begin(), made.end()));
}

TEST(TokenKey, EachDataFolderGetsItsOwnRandomKey) {
  testing::TempFolder first;
  testing::TempFolder second;
  EXPECT_NE(LoadOrCreateTokenKey(first.Path()), LoadOrCreateTokenKey(second.Path()));
}

TEST(TokenKey, AKeyFileOfAnotherSizeIsRefusedAndLeftAlone) {
  testing::TempFolder folder;
  // One byte short, one byte over, and empty.
  for (const auto& content : {std::string(31, 'k'), std::string(33, 'k'), std::string()}) {
    folder.WriteFile("token.key", content);
    EXPECT_THROW(LoadOrCreateTokenKey(folder.Path()), TokenKeyError);
    EXPECT_EQ(folder.ReadFile("token.key"), content);
  }
}

TEST(TokenKey, AMissingDataFolderIsAClearError) {
  testing::TempFolder folder;
  EXPECT_THROW(LoadOrCreateTokenKey(folder.Path() + "missing"), TokenKeyError);
}

}  // namespace
}  // namespace vex
