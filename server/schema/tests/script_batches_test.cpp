/*
 * Checks the splitter that cuts a script into batches at lines holding only GO. It then checks
 * that the embedded scripts keep the rules that the splitter and the server's script runner rely
 * on, and that the migration list is numbered properly. The parameterized suite compares each
 * case's batches with its expected list. The other two tests walk the embedded scripts line by
 * line and the migrations in list order.
 */
#include "server/schema/script_batches.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "server/schema/embedded_scripts.h"
#include "server/schema/migrations.h"

namespace vex::schema {
namespace {

// One input script and the batches it must split into; the name names the test instance and is all
// that a failure prints.
struct SplitCase {
  const char* name;
  const char* script;
  std::vector<std::string> batches;
};

// Without this, gtest would print the case as raw bytes; with it, a failure shows only the case
// name.
void PrintTo(const SplitCase& splitCase, std::ostream* out) { *out << splitCase.name; }

class SplitScriptBatchesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScriptBatchesTest, CutsAtLinesHoldingOnlyGo) {
  const std::vector<std::string_view> batches = SplitScriptBatches(GetParam().script);
  // The returned views are copied into strings so that EXPECT_EQ compares contents with the
  // expected vector<std::string>.
  EXPECT_EQ(std::vector<std::string>(batches.begin(), batches.end()), GetParam().batches);
}

// The cases cover several rules. A final batch needs no GO, and a trailing GO adds no empty batch.
// GO may be lower case and have blanks or a CR around it. GO inside a word or after text on a line
// does not cut. Batches that come out empty are dropped. Newlines inside a batch are kept, while
// the newline before GO is not part of the batch. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SplitScriptBatchesTest,
    ::testing::Values(
        SplitCase{"LastBatchWithoutGo", "SELECT 1\nGO\nSELECT 2", {"SELECT 1", "SELECT 2"}},
        SplitCase{"ScriptEndingInGoHasNoEmptyBatch", "SELECT 1\nGO\n", {"SELECT 1"}},
        SplitCase{"LowerCaseAndBlanksAroundGo", "SELECT 1\n  go \r\nSELECT 2\n", {"SELECT 1", "SELECT 2"}},
        SplitCase{"GoInsideWordsOrLinesDoesNotCut", "SELECT 'GOTO' AS CATEGORY, 1 GO\nGO",
                  {"SELECT 'GOTO' AS CATEGORY, 1 GO"}},
        SplitCase{"EmptyBatchesLeftOut", "GO\n\nGO\nSELECT 1\nGO\nGO", {"SELECT 1"}},
        SplitCase{"MultiLineBatchKeepsItsLines", "CREATE TABLE t (\n  a int\n)\nGO",
                  {"CREATE TABLE t (\n  a int\n)"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The server's script runner drops every "--" to the line's end, even inside a literal, and
// cuts at every whole word GO: the scripts must read the same to it.
TEST(EmbeddedScripts, HoldGoOnlyOnSeparatorLinesAndNoDashesInLiterals) {
  // goWord finds GO as a whole word anywhere in a line, in any case. separator accepts a whole
  // line that holds only GO with spaces or tabs around it and an optional trailing CR.
  const std::regex goWord("\\bgo\\b", std::regex::icase);
  const std::regex separator("^[ \\t]*go[ \\t\\r]*$", std::regex::icase);
  for (const EmbeddedScript& script : EmbeddedScripts()) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // Lines are cut at '\n', and a last line without one ends at the text's size. A text ending in
    // '\n' stops the loop without an extra empty line.
    while (start < script.text.size()) {
      std::size_t end = script.text.find('\n', start);
      if (end == std::string_view::npos) end = script.text.size();
      const std::string line(script.text.substr(start, end - start));
      ++lineNumber;
      const std::string where = std::string(script.name) + ":" + std::to_string(lineNumber);
      // Only separator lines may hold the word GO, since the runner would cut a batch at any other
      // line holding it.
      if (!std::regex_match(line, separator)) {
        EXPECT_FALSE(std::regex_search(line, goWord)) << where;
      }
      // The quotes before the first "--" must be even in number, otherwise a literal holds the
      // dashes and the runner would drop its tail. For example, "SELECT 'a--b'" leaves "SELECT 'a"
      // with one quote, so the check fails. A literal spanning a line break also fails here.
      const std::string beforeComment = line.substr(0, line.find("--"));
      EXPECT_EQ(std::count(beforeComment.begin(), beforeComment.end(), '\'') % 2, 0) << where;
      // Block comments are refused outright on any line.
      EXPECT_EQ(line.find("/*"), std::string::npos) << where;
      start = end + 1;
    }
  }
}

// Versions must run 1, 2, 3… in list order, each with at least one script; expected++ compares
// first and increments after.
TEST(SchemaMigrations, NumberedFromOneWithoutGaps) {
  int expected = 1;
  for (const Migration& migration : SchemaMigrations()) {
    EXPECT_EQ(migration.version, expected++);
    EXPECT_FALSE(migration.scripts.empty());
  }
}

}  // namespace
}  // namespace vex::schema
