/*
 * Tests that CommaText joins items with commas, quotes only empty items and those with spaces,
 * commas, quotes or tabs, and doubles embedded quotes.
 */
#include "server/service/inventory/comma_text.h"

#include <gtest/gtest.h>

namespace vex::service::inventory {
namespace {

TEST(CommaText, QuotesOnlyWhatTheClientWouldSplit) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, ""},
      {{""}, "\"\""},
      {{"pc-1", "pc-2"}, "pc-1,pc-2"},
      {{"my pc", "a,b", "say \"hi\"", "tab\there"}, "\"my pc\",\"a,b\",\"say \"\"hi\"\"\",\"tab\there\""},
      {{"pc-1", "", "pc-3"}, "pc-1,,pc-3"},
  };
  // An empty list gives an empty string, while a list of one empty item gives "" so that it still
  // reads back as one item.
  for (const auto& [items, text] : cases) EXPECT_EQ(CommaText(items), text);
}

}  // namespace
}  // namespace vex::service::inventory
