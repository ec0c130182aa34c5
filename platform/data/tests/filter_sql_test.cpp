// Every filter shape is compared as text and run against PostgreSQL on the Items fixture.
#include <gtest/gtest.h>

#include "query_ids.h"
#include "test_database.h"
#include "vex/data/errors.h"
#include "vex/data/filter_sql.h"
#include "vex/data/timestamp.h"

namespace vex::data {
namespace {

using testing::QueryIds;
using testing::TestDatabase;

// Builds a leaf criterion. Each literal is stored as a non-null value with its text verbatim, so
// the caller supplies the SQL quoting (for example 'Alpha' with its quotes), and that exact text
// is what the builder must accept or refuse.
FilterCriteriaItem Item(std::string field, int kind, std::vector<std::string> literals = {}) {
  FilterCriteriaItem item;
  item.field_name = std::move(field);
  item.operator_kind = kind;
  for (std::string& literal : literals) item.values.push_back({false, std::move(literal)});
  return item;
}

// Adds a single value whose first field flags NULL. The builder then writes IS NULL for kind 0 and
// IS NOT NULL for kind 1, as the IsNull and IsNotNull cases show.
FilterCriteriaItem NullItem(std::string field, int kind) {
  FilterCriteriaItem item = Item(std::move(field), kind);
  item.values.push_back({true, "NULL"});
  return item;
}

// Makes an item that is itself a list: is_list is set and list_items holds the list operator and
// the children. The builder renders it as a parenthesised group inside its parent, as in
// OrWithNestedAnd.
FilterCriteriaItem Nested(int list_operator, std::vector<FilterCriteriaItem> items) {
  FilterCriteriaItem item;
  item.is_list = true;
  item.list_items = {list_operator, std::move(items)};
  return item;
}

// Five rows, each with a case to match: names differ in case, row 4 holds an embedded doubled
// quote and a NULL Amount, and Due is never set, so every row's Due is NULL.
const char* const kItemRows =
    "INSERT INTO Items (Id, Name, Category, Amount) VALUES"
    " (1, 'Alpha', 1, 10.5), (2, 'beta', 1, 20), (3, 'Gamma', 2, 30), (4, 'O''Neil', 2, NULL),"
    " (5, 'delta', 3, 50)";

// With the third argument true, BuildCriteriaWhere's output starts with " AND ", so "WHERE 1 = 1"
// gives it a condition to join. ORDER BY Id keeps the result comparable with the expected vectors.
std::vector<int> Filtered(Connection& db, const FilterCriteriaList& list) {
  return QueryIds(db, "SELECT Id FROM Items Z WHERE 1 = 1" + BuildCriteriaWhere(&list, "Z", true) +
                          " ORDER BY Id");
}

// list is {list operator, items}. sql is the exact text CriteriaListToSQL must return, spaces
// included, and ids is what PostgreSQL returns for it on kItemRows.
struct FilterCase {
  std::string name;
  FilterCriteriaList list;
  std::string sql;
  std::vector<int> ids;
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class FilterSqlTest : public ::testing::TestWithParam<FilterCase> {};

// The text is checked first, then run on a fresh database holding kItemRows, so a condition that
// reads right but selects the wrong rows still fails.
TEST_P(FilterSqlTest, BuildsTheConditionAndPostgresAgrees) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(CriteriaListToSQL(c.list, "Z"), c.sql);
  TestDatabase database;
  database.Run(kItemRows);
  EXPECT_EQ(Filtered(database.Db(), c.list), c.ids);
}

// The kinds read as 0 =, 1 <>, 2 <, 3 <=, 4 >, 5 >=, 6 ILIKE, 7 NOT ILIKE, 8 and 9 ranges written
// as two comparisons, 10 IN and 11 NOT IN; list operators 0 to 3 are AND, OR, AND NOT and OR NOT.
// Kind 132 acts as 4. Traces: NotLike '%a' keeps only O'Neil, because the other four names end in
// a; >= -1.5 drops row 4, whose Amount is NULL; in OrWithNestedAnd, Category 1 with Amount > 15
// keeps row 2 but not row 1 (10.5), and Category 3 adds row 5. The CONVERT date form becomes
// TIMESTAMP and matches nothing, since every Due is NULL.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FilterSqlTest,
    ::testing::Values(
        FilterCase{"EqualString", {0, {Item("Name", 0, {"'Alpha'"})}}, " ( Z.Name = 'Alpha' ) ", {1}},
        FilterCase{"EqualOnCitextIgnoresCase", {0, {Item("Name", 0, {"'ALPHA'"})}}, " ( Z.Name = 'ALPHA' ) ", {1}},
        FilterCase{"QuoteInsideString", {0, {Item("Name", 0, {"'O''Neil'"})}}, " ( Z.Name = 'O''Neil' ) ", {4}},
        FilterCase{"IsNull", {0, {NullItem("Amount", 0)}}, " ( Z.Amount IS NULL ) ", {4}},
        FilterCase{"IsNotNull", {0, {NullItem("Amount", 1)}}, " ( Z.Amount IS NOT NULL ) ", {1, 2, 3, 5}},
        FilterCase{"NotEqual", {0, {Item("Category", 1, {"1"})}}, " ( Z.Category <> 1 ) ", {3, 4, 5}},
        FilterCase{"Less", {0, {Item("Amount", 2, {"20"})}}, " ( Z.Amount < 20 ) ", {1}},
        FilterCase{"LessOrEqual", {0, {Item("Amount", 3, {"20"})}}, " ( Z.Amount <= 20 ) ", {1, 2}},
        FilterCase{"Greater", {0, {Item("Amount", 4, {"30"})}}, " ( Z.Amount > 30 ) ", {5}},
        FilterCase{"GreaterOrEqualNegative", {0, {Item("Amount", 5, {"-1.5"})}}, " ( Z.Amount >= -1.5 ) ", {1, 2, 3, 5}},
        FilterCase{"Exponent", {0, {Item("Amount", 0, {"1.05E1"})}}, " ( Z.Amount = 1.05E1 ) ", {1}},
        FilterCase{"Like", {0, {Item("Name", 6, {"'a%'"})}}, " ( Z.Name ILIKE 'a%' ) ", {1}},
        FilterCase{"NotLike", {0, {Item("Name", 7, {"'%a'"})}}, " ( Z.Name NOT ILIKE '%a' ) ", {4}},
        FilterCase{"Between", {0, {Item("Category", 8, {"1", "2"})}},
                   " ( ( Z.Category >= 1 AND Z.Category <= 2 ) ) ", {1, 2, 3, 4}},
        FilterCase{"NotBetween", {0, {Item("Category", 9, {"1", "2"})}},
                   " ( ( Z.Category < 1 OR Z.Category > 2 ) ) ", {5}},
        FilterCase{"InList", {0, {Item("Category", 10, {"1", "3", "9"})}}, " ( Z.Category IN (1, 3, 9) ) ", {1, 2, 5}},
        FilterCase{"NotInList", {0, {Item("Category", 11, {"1", "3"})}}, " ( Z.Category NOT IN (1, 3) ) ", {3, 4}},
        FilterCase{"KindTakenModulo128", {0, {Item("Amount", 128 + 4, {"30"})}}, " ( Z.Amount > 30 ) ", {5}},
        FilterCase{"ClientDateForm", {0, {Item("Due", 0, {" CONVERT(DATETIME, '2004-11-26 13:05:09', 120)"})}},
                   " ( Z.Due = TIMESTAMP '2004-11-26 13:05:09' ) ", {}},
        FilterCase{"OrWithNestedAnd",
                   {1, {Item("Category", 0, {"3"}), Nested(0, {Item("Category", 0, {"1"}), Item("Amount", 4, {"15"})})}},
                   " ( Z.Category = 3 OR  ( Z.Category = 1 AND Z.Amount > 15 )  ) ", {2, 5}},
        // NOT must take the whole range, not its lower bound alone.
        FilterCase{"AndNotBetween", {2, {Item("Category", 5, {"1"}), Item("Amount", 8, {"10", "30"})}},
                   " ( Z.Category >= 1 AND NOT ( Z.Amount >= 10 AND Z.Amount <= 30 ) ) ", {5}},
        FilterCase{"OrNot", {3, {Item("Category", 0, {"3"}), Item("Category", 0, {"1"})}},
                   " ( Z.Category = 3 OR NOT Z.Category = 1 ) ", {3, 4, 5}}),
    [](const auto& info) { return info.param.name; });

// Body is plain text here, yet ILIKE with a lower-case pattern finds rows 1 and 3, and NOT ILIKE
// with a mixed-case pattern leaves only row 2. The second query expects a single row, so it needs
// no ORDER BY.
TEST(FilterSql, PatternsOnPlainTextIgnoreCase) {
  TestDatabase database;
  database.Run("CREATE TABLE Notes (Id integer PRIMARY KEY, Body text);"
               "INSERT INTO Notes VALUES (1, 'Printer jam'), (2, 'toner low'), (3, 'PRINTER offline')");
  const FilterCriteriaList like{0, {Item("Body", 6, {"'%printer%'"})}};
  const FilterCriteriaList not_like{0, {Item("Body", 7, {"'%Printer%'"})}};
  const std::string select = "SELECT Id FROM Notes Z WHERE 1 = 1";
  EXPECT_EQ(QueryIds(database.Db(), select + BuildCriteriaWhere(&like, "Z", true) + " ORDER BY Id"), (std::vector<int>{1, 3}));
  EXPECT_EQ(QueryIds(database.Db(), select + BuildCriteriaWhere(&not_like, "Z", true)), std::vector<int>{2});
}

// A null pointer and an empty list both give "", so callers can always append the result. The
// connector " AND " is prefixed only when the flag is true, which is why a double space appears
// before the condition's own leading space.
TEST(FilterSql, EmptyOrAbsentListGivesNothing) {
  const FilterCriteriaList empty;
  EXPECT_EQ(BuildCriteriaWhere(nullptr, "Z", true), "");
  EXPECT_EQ(BuildCriteriaWhere(&empty, "Z", true), "");
  const FilterCriteriaList one{0, {Item("Id", 0, {"1"})}};
  EXPECT_EQ(BuildCriteriaWhere(&one, "Z", true), " AND  ( Z.Id = 1 ) ");
  EXPECT_EQ(BuildCriteriaWhere(&one, "Z", false), " ( Z.Id = 1 ) ");
}

// The item under test is placed second, after a valid Id = 1, under list_operator (AND by
// default), so each refusal covers an item that follows an accepted one.
struct RefusalCase {
  std::string name;
  FilterCriteriaItem item;
  int list_operator = 0;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class FilterRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// No database is created. The FilterError must come from BuildCriteriaWhere alone, so bad input is
// rejected while the text is being built.
TEST_P(FilterRefusalTest, FailsBeforeAnyStatement) {
  const FilterCriteriaList list{GetParam().list_operator, {Item("Id", 0, {"1"}), GetParam().item}};
  EXPECT_THROW(BuildCriteriaWhere(&list, "Z", true), FilterError);
}

// A value is accepted only as one fully quoted string with inner quotes doubled, a plain decimal
// number, or the exact CONVERT date form holding a real date. Trailing text, comments, column
// references, subqueries, hex, empty text and NUL bytes are refused. The length argument keeps the
// NUL in NulInsideLiteral, which a plain C string would cut off. Field names must be bare
// identifiers that do not start with a digit. Kinds 24 and -1, wrong value counts, list operator 7
// and empty nested lists are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Refusals, FilterRefusalTest,
    ::testing::Values(
        RefusalCase{"LiteralThenOr", Item("Name", 0, {"'x' OR 1=1"})},
        RefusalCase{"LiteralThenComment", Item("Name", 0, {"'x'--"})},
        RefusalCase{"UndoubledInnerQuote", Item("Name", 0, {"'x'' OR '1'='1'"})},
        RefusalCase{"Unterminated", Item("Name", 0, {"'x"})},
        RefusalCase{"NulInsideLiteral", Item("Name", 0, {std::string("'a\0b'", 5)})},
        RefusalCase{"StatementAfterNumber", Item("Id", 0, {"1; DROP TABLE Items"})},
        RefusalCase{"Expression", Item("Id", 0, {"1 OR 1=1"})},
        RefusalCase{"ColumnReference", Item("Id", 0, {"Z.Category"})},
        RefusalCase{"Subquery", Item("Id", 10, {"(SELECT Id FROM Items)"})},
        RefusalCase{"HexNumber", Item("Id", 0, {"0x10"})},
        RefusalCase{"EmptyValue", Item("Id", 0, {""})},
        RefusalCase{"ImpossibleDate", Item("Due", 0, {" CONVERT(DATETIME, '2004-13-40 00:00:00', 120)"})},
        RefusalCase{"DateWithTrailingText", Item("Due", 0, {" CONVERT(DATETIME, '2004-11-26 13:05:09', 120) OR 1=1"})},
        RefusalCase{"FieldNameWithStatement", Item("Name; DROP TABLE Items", 0, {"1"})},
        RefusalCase{"QualifiedFieldName", Item("Z.Name", 0, {"1"})},
        RefusalCase{"FieldNameStartsWithDigit", Item("1Name", 0, {"1"})},
        RefusalCase{"OperatorKind24", Item("Id", 24, {"1"})},
        RefusalCase{"NegativeOperatorKind", Item("Id", -1, {"1"})},
        RefusalCase{"BetweenWithOneValue", Item("Id", 8, {"1"})},
        RefusalCase{"InWithoutValues", Item("Id", 10)},
        RefusalCase{"ComparisonWithoutValue", Item("Id", 2)},
        RefusalCase{"UnknownListOperator", Item("Id", 0, {"1"}), 7},
        RefusalCase{"EmptyNestedList", Nested(0, {})}),
    [](const auto& info) { return info.param.name; });

TEST(FilterSql, TrickyButValidLiteralsStayData) {
  TestDatabase database;
  database.Run(kItemRows);
  // Each is one literal: the quotes are doubled, and a backslash escapes nothing.
  EXPECT_EQ(Filtered(database.Db(), {0, {Item("Name", 0, {"'x'' OR ''1''=''1'"})}}), std::vector<int>{});
  EXPECT_EQ(Filtered(database.Db(), {0, {Item("Name", 0, {"'abc\\'"})}}), std::vector<int>{});
  // All five rows remain, so both literals above ran as data and matched no name.
  EXPECT_EQ(QueryIds(database.Db(), "SELECT count(*) FROM Items"), std::vector<int>{5});
}

// kind is a relative-date operator from 12 to 23, which takes no value. unit and offset select the
// span SpanStart computes for the expectation.
struct RelativeCase {
  std::string name;
  int kind = 0;
  DateUnit unit = DateUnit::kDay;
  int offset = 0;
  friend void PrintTo(const RelativeCase& c, std::ostream* os) { *os << c.name; }
};

// The first day of the unit's span `offset` units from today, computed apart from SQL.
lib::DateTimeParts SpanStart(lib::DateTimeParts today, int day_of_week, DateUnit unit, int offset) {
  // Shifts a date by whole days through its encoded value, in which one unit is a day (compare the
  // millisecond below).
  auto shift_days = [](lib::DateTimeParts d, int days) {
    return DecodeTimestamp(lib::DateTime{lib::EncodeDateTime(d).value + days});
  };
  switch (unit) {
    case DateUnit::kDay: return shift_days(today, offset);
    // EXTRACT(DOW) gives 0 for Sunday. On a Wednesday (3) with offset -1 the shift is -7 - 3 = -10
    // days, which lands on the previous week's Sunday.
    case DateUnit::kWeek: return shift_days(today, 7 * offset - day_of_week);  // weeks begin on Sunday
    case DateUnit::kMonth: {
      // Months are counted from year 0 so that offsets cross year ends: January 2024 with offset
      // -1 gives 2024*12 + 0 - 1 = 24287, that is year 2023, month 11 + 1 = 12.
      const int months = today.year * 12 + (today.month - 1) + offset;
      return {months / 12, months % 12 + 1, 1};
    }
    case DateUnit::kYear: return {today.year + offset, 1, 1};
  }
  // Reached only for a DateUnit value outside the four cases.
  return today;
}

class RelativeDateTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativeDateTest, HoldsFromTheSpanStartUpToTheNextOne) {
  const RelativeCase& c = GetParam();
  TestDatabase database;
  // Today and the weekday are both read from the server, so the expected span follows the server's
  // local date, not the test machine's clock. The date text is extended to midnight so
  // ParseTimestamp receives a full timestamp.
  const QueryResult now = database.Db().Execute(
      "SELECT LOCALTIMESTAMP(0)::date::text || ' 00:00:00', EXTRACT(DOW FROM LOCALTIMESTAMP)::int");
  const lib::DateTimeParts today = DecodeTimestamp(ParseTimestamp(now.Text(0, 0)));
  const int day_of_week = std::stoi(std::string(now.Text(0, 1)));
  const double start = lib::EncodeDateTime(SpanStart(today, day_of_week, c.unit, c.offset)).value;
  // The end is the start of the following span, so each span is the half-open range [start, end).
  const double end = lib::EncodeDateTime(SpanStart(today, day_of_week, c.unit, c.offset + 1)).value;
  const double millisecond = 1.0 / 86'400'000;
  // 1 and 3 lie inside the span, 2 just before it, 4 at the start of the next one.
  const std::vector<std::pair<int, double>> rows = {
      {1, start}, {2, start - millisecond}, {3, end - millisecond}, {4, end}};
  for (const auto& [id, days] : rows) {
    database.Db().Execute("INSERT INTO Items (Id, Due) VALUES ($1, $2)", {id, lib::DateTime{days}});
  }
  // Each kind is given with no values. Only rows 1 and 3 may match, which checks that the start is
  // inclusive and the end exclusive, to the millisecond.
  EXPECT_EQ(Filtered(database.Db(), {0, {Item("Due", c.kind)}}), (std::vector<int>{1, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RelativeDateTest,
    ::testing::Values(RelativeCase{"Yesterday", 12, DateUnit::kDay, -1}, RelativeCase{"Today", 13, DateUnit::kDay, 0},
                      RelativeCase{"Tomorrow", 14, DateUnit::kDay, 1}, RelativeCase{"LastWeek", 15, DateUnit::kWeek, -1},
                      RelativeCase{"LastMonth", 16, DateUnit::kMonth, -1}, RelativeCase{"LastYear", 17, DateUnit::kYear, -1},
                      RelativeCase{"ThisWeek", 18, DateUnit::kWeek, 0}, RelativeCase{"ThisMonth", 19, DateUnit::kMonth, 0},
                      RelativeCase{"ThisYear", 20, DateUnit::kYear, 0}, RelativeCase{"NextWeek", 21, DateUnit::kWeek, 1},
                      RelativeCase{"NextMonth", 22, DateUnit::kMonth, 1}, RelativeCase{"NextYear", 23, DateUnit::kYear, 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::data
