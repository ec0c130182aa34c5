// The SQL lexer's three users: named parameters, comment removal and batch cutting.
#include <gtest/gtest.h>

#include "vex/data/errors.h"
#include "vex/data/named_params.h"
#include "vex/data/sql_script.h"

namespace vex::data {
namespace {

struct ParamCase {
  std::string name;
  std::string sql;
  std::string text;
  std::vector<std::string> params;
  friend void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }
};

class NamedParamsTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(NamedParamsTest, RewritesOnlyCode) {
  // Each :name in code becomes $n and is listed once in params in order of first use; names inside
  // literals, quoted identifiers, dollar bodies and comments stay as text.
  const ParsedSql parsed = ParseNamedParameters(GetParam().sql);
  EXPECT_EQ(parsed.text, GetParam().text);
  EXPECT_EQ(parsed.params, GetParam().params);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, NamedParamsTest,
    ::testing::Values(
        ParamCase{"RepeatedNameReusesNumber", "UPDATE t SET a = :A, b = :b WHERE Id = :OLD_Id OR a = :a",
                  "UPDATE t SET a = $1, b = $2 WHERE Id = $3 OR a = $1", {"A", "b", "OLD_Id"}},
        ParamCase{"NameInsideLiteralIsData", "SELECT ':Subject', :x", "SELECT ':Subject', $1", {"x"}},
        ParamCase{"DoubledQuoteStaysInLiteral", "SELECT 'it''s :a', :b", "SELECT 'it''s :a', $1", {"b"}},
        ParamCase{"EscapeStringWithBackslashQuote", R"(SELECT E'x\' :a', :b)", R"(SELECT E'x\' :a', $1)", {"b"}},
        ParamCase{"QuotedIdentifier", "SELECT \":a\" FROM t WHERE x = :a", "SELECT \":a\" FROM t WHERE x = $1", {"a"}},
        ParamCase{"DollarBody", "DO $fn$ BEGIN x := :a; END $fn$; SELECT :b",
                  "DO $fn$ BEGIN x := :a; END $fn$; SELECT $1", {"b"}},
        ParamCase{"Comments", "SELECT 1 -- :a\n/* :b /* :c */ */ + :d", "SELECT 1 -- :a\n/* :b /* :c */ */ + $1", {"d"}},
        ParamCase{"CastIsNoParameter", "SELECT :a::integer", "SELECT $1::integer", {"a"}},
        ParamCase{"PositionalPlaceholdersUntouched", "SELECT $1", "SELECT $1", {}}),
    [](const auto& info) { return info.param.name; });

TEST(NamedParams, BindingNamesAMissingValue) {
  const ParsedSql parsed = ParseNamedParameters("SELECT :Known, :Missing");
  try {
    // The value for "known" binds :Known case-insensitively; the error names the missing parameter
    // as it is written in the SQL.
    BindParameters(parsed, NamedValues{{"known", 1}});
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "No value for parameter \"Missing\"");
  }
}

struct CommentCase {
  std::string name;
  std::string script;
  std::string expected;
  friend void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }
};

class RemoveCommentsTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(RemoveCommentsTest, KeepsData) {
  EXPECT_EQ(RemoveSqlComments(GetParam().script), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RemoveCommentsTest,
    ::testing::Values(
        CommentCase{"LineComment", "SELECT 1; -- note\nSELECT 2;", "SELECT 1; \nSELECT 2;"},
        CommentCase{"DashesInsideLiteralAreData", "SELECT '--x'; -- y", "SELECT '--x'; "},
        CommentCase{"BlockCommentMidLineKeepsRest", "SELECT /* c */ 1 + 2", "SELECT   1 + 2"},
        CommentCase{"NestedBlockComment", "A /* x /* y */ z */ B", "A   B"},
        CommentCase{"CommentMarksInsideDollarBody", "CREATE FUNCTION f() AS $$ -- keep\n/* keep */ $$",
                    "CREATE FUNCTION f() AS $$ -- keep\n/* keep */ $$"}),
    [](const auto& info) { return info.param.name; });

TEST(RemoveComments, UnterminatedBlockCommentFails) {
  try {
    // The inner comment closes but the outer one never does, so the script fails to parse.
    RemoveSqlComments("SELECT 1 /* open /* nested */");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "Invalid SQL - unable to parse SQL Script");
  }
}

struct BatchCase {
  std::string name;
  std::string script;
  std::vector<std::string> batches;
  friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }
};

class SplitBatchesTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(SplitBatchesTest, CutsAtGoLines) {
  // Only a line holding nothing but GO, ignoring case and surrounding blanks, ends a batch; cuts
  // never happen inside literals or dollar bodies, and empty batches are dropped.
  EXPECT_EQ(SplitScriptBatches(GetParam().script), GetParam().batches);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SplitBatchesTest,
    ::testing::Values(
        BatchCase{"LastBatchWithoutGo", "A\nGO\nB", {"A", "B"}},
        BatchCase{"GoInsideWordsDoesNotCut", "GOTO CATEGORY\nGO", {"GOTO CATEGORY"}},
        BatchCase{"LowerCaseGoWithBlanks", "A\r\n  go  \r\nB", {"A", "B"}},
        BatchCase{"EndingWithGoGivesNoEmptyBatch", "A\nGO\n", {"A"}},
        BatchCase{"GoAtStart", "GO\nA", {"A"}},
        BatchCase{"GoWithinALineDoesNotCut", "SELECT 1 GO", {"SELECT 1 GO"}},
        BatchCase{"GoLineInsideLiteral", "SELECT 'x\nGO\ny'\nGO\nB", {"SELECT 'x\nGO\ny'", "B"}},
        BatchCase{"GoInsideLiteralOrAtLineEndDoesNotCut", "SELECT 'GOTO' AS CATEGORY, 1 GO\nGO",
                  {"SELECT 'GOTO' AS CATEGORY, 1 GO"}},
        BatchCase{"EmptyBatchesLeftOut", "GO\n\nGO\nSELECT 1\nGO\nGO", {"SELECT 1"}},
        BatchCase{"MultiLineBatchKeepsItsLines", "CREATE TABLE t (\n  a int\n)\nGO", {"CREATE TABLE t (\n  a int\n)"}},
        BatchCase{"GoLineInsideDollarBody", "CREATE FUNCTION f() AS $$\nGO\n$$\nGO", {"CREATE FUNCTION f() AS $$\nGO\n$$"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::data
