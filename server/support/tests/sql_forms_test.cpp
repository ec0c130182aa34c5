/*
 * Tests the SQL fragment helpers: SQLValueCondition over empty and non-empty values, the three
 * kinds, quoting and an unknown kind; DateToSQLMinutes cutting the seconds and raising on
 * non-dates; and BoolToSQL.
 */
#include "server/support/sql_forms.h"

#include <gtest/gtest.h>

#include "vex/lib/number_text.h"

namespace vex {
namespace {

struct ConditionCase {
  const char* name;
  const char* value;
  std::uint8_t kind;
  std::uint8_t options;
  const char* expected;
};

class SQLValueConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(SQLValueConditionTest, WritesTheCondition) {
  EXPECT_EQ(SQLValueCondition(GetParam().value, GetParam().kind, GetParam().options),
            GetParam().expected);
}

// Quoting doubles the apostrophe in O'Neil; an empty value gives the NULL forms whether quoting is
// asked or not; kind 3 gives the empty text for empty and non-empty values alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, SQLValueConditionTest,
    ::testing::Values(ConditionCase{"EmptyValue", "", kSqlValueOnly, 0, "NULL"},
                      ConditionCase{"EmptyEquals", "", kSqlEquals, kSqlQuoteValue, "IS NULL"},
                      ConditionCase{"EmptyNotEquals", "", kSqlNotEquals, 0, "IS NOT NULL"},
                      ConditionCase{"QuotedEquals", "O'Neil", kSqlEquals, kSqlQuoteValue,
                                    " = 'O''Neil'"},
                      ConditionCase{"UnquotedNotEquals", "5", kSqlNotEquals, 0, " <> 5"},
                      ConditionCase{"QuotedValue", "5", kSqlValueOnly, kSqlQuoteValue, "'5'"},
                      ConditionCase{"OtherKind", "5", 3, 0, ""},
                      ConditionCase{"OtherKindEmpty", "", 3, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateToSQLMinutes, WritesTheMinuteWithFixedSeparators) {
  // 09:05:59 comes out as 09:05: the seconds are cut, not rounded up to 09:06.
  const auto when = lib::EncodeDateTime({2004, 11, 26, 9, 5, 59});
  EXPECT_EQ(DateToSQLMinutes(lib::Variant(when)), " CONVERT(DATETIME, '2004-11-26 09:05', 120)");
  // A Null Variant is written as the bare keyword, while a text that is no date-time raises.
  EXPECT_EQ(DateToSQLMinutes(lib::Variant()), "NULL");
  EXPECT_THROW(DateToSQLMinutes(lib::Variant("today")), lib::ConversionError);
}

TEST(BoolToSQL, WritesOneOrZero) {
  EXPECT_EQ(BoolToSQL(true), "1");
  EXPECT_EQ(BoolToSQL(false), "0");
}

}  // namespace
}  // namespace vex
