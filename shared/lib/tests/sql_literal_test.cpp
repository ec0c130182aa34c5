/*
 * Checks how VarToSQL and DateToSQL turn values into SQL literal text.
 */
#include "vex/lib/sql_literal.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

struct SqlCase {
  const char* name;
  Variant value;
  std::uint8_t options;
  const char* expected;
};

class VarToSQLTest : public ::testing::TestWithParam<SqlCase> {};

TEST_P(VarToSQLTest, WritesTheLiteral) {
  EXPECT_EQ(VarToSQL(GetParam().value, GetParam().options), GetParam().expected);
}

// Text has single quotes doubled and is wrapped in quotes unless kSqlTextUnquoted is set; empty
// text and null both give NULL. Booleans give 1 and 0, and option bit 1 changes nothing. Dates
// become a CONVERT call with style 120 and a leading space.
INSTANTIATE_TEST_SUITE_P(
    Cases, VarToSQLTest,
    ::testing::Values(SqlCase{"QuoteDoubled", Variant("O'Neil"), 0, "'O''Neil'"},
                    SqlCase{"Unquoted", Variant("O'Neil"), kSqlTextUnquoted, "O'Neil"},
                    SqlCase{"EmptyText", Variant(""), 0, "NULL"},
                    SqlCase{"EmptyTextUnquoted", Variant(""), kSqlTextUnquoted, "NULL"},
                    SqlCase{"Null", Variant(), 0, "NULL"}, SqlCase{"True", Variant(true), 0, "1"},
                    SqlCase{"False", Variant(false), 0, "0"}, SqlCase{"Integer", Variant(-7), 0, "-7"},
                    SqlCase{"Int64", Variant(std::int64_t{1} << 40), 0, "1099511627776"},
                    SqlCase{"DoubleWithPoint", Variant(2.5), 0, "2.5"},
                    SqlCase{"OtherOptionBitsIgnored", Variant("a"), 1, "'a'"},
                    SqlCase{"Date", Variant(EncodeDateTime({2004, 11, 26, 13, 5, 9})), 0,
                            " CONVERT(DATETIME, '2004-11-26 13:05:09', 120)"}),
    CaseName());

// Each date part is zero-padded to a fixed width, so 2 January at 9:05:03 prints as 01-02 and
// 09:05:03.
TEST(DateToSQL, WritesFixedSeparatorsAndNullForNull) {
  EXPECT_EQ(DateToSQL(Variant(EncodeDateTime({2004, 1, 2, 9, 5, 3}))), " CONVERT(DATETIME, '2004-01-02 09:05:03', 120)");
  EXPECT_EQ(DateToSQL(Variant()), "NULL");
}

}  // namespace
}  // namespace vex::lib
