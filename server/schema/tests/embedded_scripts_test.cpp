#include "server/schema/embedded_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "server/schema/migrations.h"

namespace vex::schema {
namespace {

// The server's script runner drops every "--" to the line's end, even inside a literal, and
// cuts at every whole word GO: the scripts must read the same to it.
TEST(EmbeddedScripts, HoldGoOnlyOnSeparatorLinesAndNoDashesInLiterals) {
  const std::regex goWord("\\bgo\\b", std::regex::icase);
  const std::regex separator("^[ \\t]*go[ \\t\\r]*$", std::regex::icase);
  for (const EmbeddedScript& script : EmbeddedScripts()) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < script.text.size()) {
      std::size_t end = script.text.find('\n', start);
      if (end == std::string_view::npos) end = script.text.size();
      const std::string line(script.text.substr(start, end - start));
      ++lineNumber;
      const std::string where = std::string(script.name) + ":" + std::to_string(lineNumber);
      if (!std::regex_match(line, separator)) {
        EXPECT_FALSE(std::regex_search(line, goWord)) << where;
      }
      const std::string beforeComment = line.substr(0, line.find("--"));
      EXPECT_EQ(std::count(beforeComment.begin(), beforeComment.end(), '\'') % 2, 0) << where;
      EXPECT_EQ(line.find("/*"), std::string::npos) << where;
      start = end + 1;
    }
  }
}

TEST(SchemaMigrations, NumberedFromOneWithoutGaps) {
  int expected = 1;
  for (const Migration& migration : SchemaMigrations()) {
    EXPECT_EQ(migration.version, expected++);
    EXPECT_FALSE(migration.scripts.empty());
  }
}

}  // namespace
}  // namespace vex::schema
