/*
 * Checks the SQL text and the bound parameters that BuildQuery makes from a data view. A view
 * names either a dictionary table from kTables or a single SELECT of its own. Its criteria become
 * a WHERE clause whose values all go into params behind numbered placeholders, and a master link
 * adds one more bound comparison. Other tables, fields that are not plain columns, more than one
 * statement, or values that do not read as their type end in a TemplateError, which the tests
 * match by substring.
 */
#include <gtest/gtest.h>

#include "platform/report/query_builder.h"

namespace vex::report {
namespace {

// The dictionary that built queries may name; a view's table must be one of these.
constexpr std::string_view kTables[] = {"qmMachines", "qmHelpcalls"};

Criterion Field(std::string field, int type, CriterionOperator op, std::string value) {
  Criterion c;
  c.field = std::move(field);
  c.data_type = type;
  c.op = op;
  c.value = std::move(value);
  return c;
}

Criterion Kind(CriterionKind kind) {
  Criterion c;
  c.kind = kind;
  return c;
}

// The table is given in capitals, yet the expected SQL says qmMachines: the name is matched
// against the dictionary without regard to case and written as the dictionary spells it. An
// order_by flag of true sorts in descending order, which gives ORDER BY MachineName, Id DESC.
DataView Machines(std::vector<Criterion> criteria) {
  DataView view;
  view.name = "m";
  view.table = "QMMACHINES";
  view.fields = {"Id", "MachineName"};
  view.order_by = {{"MachineName", false}, {"Id", true}};
  view.criteria = std::move(criteria);
  return view;
}

TEST(QueryBuilder, EveryOperatorBindsItsValues) {
  using enum CriterionOperator;
  struct Case {
    Criterion criterion;
    std::string where;
    std::vector<Cell> params;
  };
  // Field's second argument is the column's type code, which chooses the cast on each placeholder.
  // Two-value operators and lists split the value at commas and trim the blanks around each part,
  // binding one placeholder per part.
  const Case cases[] = {
      {Field("Cpu", 4, kEqual, "3"), "Cpu = $1::bigint", {"3"}},
      {Field("Cpu", 4, kNotEqual, "-3"), "Cpu <> $1::bigint", {"-3"}},
      {Field("Ram", 6, kLess, "1.5"), "Ram < $1::double precision", {"1.5"}},
      {Field("Ram", 8, kLessOrEqual, "2"), "Ram <= $1::numeric", {"2"}},
      {Field("Seen", 1, kLess, "2024-02-01"), "Seen < $1::date", {"2024-02-01"}},
      {Field("Seen", 3, kGreaterOrEqual, "2024-02-01 10:30"), "Seen >= $1::timestamp", {"2024-02-01 10:30"}},
      {Field("Seen", 3, kLessOrEqual, "2024-02-01 10:30"), "Seen <= $1::timestamp", {"2024-02-01 10:30"}},
      // A date alone covers its whole day, also against a date-time column.
      {Field("Seen", 1, kGreater, "2024-02-01"), "Seen >= ($1::date + 1)", {"2024-02-01"}},
      {Field("Seen", 1, kLessOrEqual, "2024-02-01"), "Seen < ($1::date + 1)", {"2024-02-01"}},
      {Field("Seen", 1, kEqual, "2024-02-01"), "(Seen >= $1::date AND Seen < ($1::date + 1))", {"2024-02-01"}},
      {Field("Seen", 3, kNotEqual, "2024-02-01"), "NOT (Seen >= $1::timestamp AND Seen < ($1::timestamp + interval '1 day'))",
       {"2024-02-01"}},
      {Field("Seen", 1, kBetween, "2024-01-01,2024-12-31"), "(Seen >= $1::date AND Seen < ($2::date + 1))",
       {"2024-01-01", "2024-12-31"}},
      {Field("Seen", 3, kBetween, "2024-01-01 08:00,2024-01-02"),
       "(Seen >= $1::timestamp AND Seen < ($2::timestamp + interval '1 day'))", {"2024-01-01 08:00", "2024-01-02"}},
      {Field("Seen", 3, kNotBetween, "2024-01-01 08:00, 2024-01-01 17:00"),
       "Seen NOT BETWEEN $1::timestamp AND $2::timestamp", {"2024-01-01 08:00", "2024-01-01 17:00"}},
      // Like compares without regard to case, as the lists' filters do.
      {Field("Name", 10, kLike, "web%"), "Name ILIKE $1", {"web%"}},
      {Field("Name", 10, kNotLike, "'; DROP TABLE x; --"), "Name NOT ILIKE $1", {"'; DROP TABLE x; --"}},
      {Field("Cpu", 4, kLike, "1%"), "Cpu::text ILIKE $1", {"1%"}},
      {Field("Cpu", 4, kInList, "1, 2,3"), "Cpu IN ($1::bigint, $2::bigint, $3::bigint)", {"1", "2", "3"}},
      {Field("Name", 10, kNotInList, "a,b"), "Name NOT IN ($1::text, $2::text)", {"a", "b"}},
      {Field("Name", 10, kBlank, ""), "(Name IS NULL OR Name::text = '')", {}},
      {Field("Cpu", 4, kNotBlank, ""), "Cpu IS NOT NULL", {}},
      // A Boolean is read by the column's own type, a boolean or a bit kept as a small integer.
      {Field("Active", 0, kEqual, "T"), "Active = $1", {"1"}},
  };
  // Each case has one criterion and no link, so its condition stands in the WHERE clause without
  // parentheses. The kNotLike value, with its quotes and semicolon, reaches only params and never
  // the SQL text.
  for (const Case& c : cases) {
    BuiltQuery q = BuildQuery(Machines({c.criterion}), kTables);
    EXPECT_EQ(q.sql, "SELECT Id, MachineName FROM qmMachines WHERE " + c.where + " ORDER BY MachineName, Id DESC");
    EXPECT_EQ(q.params, c.params) << c.where;
  }
}

// Neighbouring criteria are joined with AND unless a kOr item stands between them; kOpen and
// kClose become parentheses, and kNot becomes a NOT before the next criterion. A show_all
// criterion turns into TRUE and binds nothing, so only three placeholders are used.
TEST(QueryBuilder, JoinsCriteriaWithAndOrNotAndParentheses) {
  using enum CriterionOperator;
  Criterion all = Field("Cpu", 4, kEqual, "9");
  all.show_all = true;
  BuiltQuery q = BuildQuery(Machines({Kind(CriterionKind::kOpen), Field("A", 4, kEqual, "1"), Kind(CriterionKind::kOr),
                                      Field("B", 4, kEqual, "2"), Kind(CriterionKind::kClose), Kind(CriterionKind::kNot),
                                      Field("C", 10, kEqual, "x"), all}),
                            kTables);
  EXPECT_NE(q.sql.find("WHERE (A = $1::bigint OR B = $2::bigint) AND NOT C = $3::text AND TRUE ORDER"),
            std::string::npos)
      << q.sql;
}

// A view with its own SQL is wrapped as a derived table. Its trailing semicolon is dropped, while
// the semicolon inside the line comment does not count as a second statement, and a line break
// before the closing parenthesis keeps the comment from swallowing it. With a link, the criteria
// are put in parentheses and the link's second column is compared with the master value, which is
// bound after them.
TEST(QueryBuilder, WrapsOneSelectAndBindsTheMasterLink) {
  DataView view;
  view.name = "s";
  view.sql = "SELECT MachineId, Name FROM qmSoftware -- no ; here\n;";
  view.link = {"Id", "MachineId"};
  view.criteria = {Field("Name", 10, CriterionOperator::kLike, "a%")};
  BuiltQuery q = BuildQuery(view, kTables, Cell("42"));
  EXPECT_EQ(q.sql, "SELECT * FROM (SELECT MachineId, Name FROM qmSoftware -- no ; here\n\n) AS view_rows "
                   "WHERE (Name ILIKE $1) AND MachineId = $2");
  EXPECT_EQ(q.params, (std::vector<Cell>{"a%", "42"}));
}

// The master value is bound as the detail column's type reads it, or as no value (no row) when
// it does not read so; an integer column compares with a bigint.
TEST(QueryBuilder, BindsTheMasterLinkAsTheDetailColumnsTypeReadsIt) {
  using enum ValueKind;
  const struct {
    Cell master;
    ValueKind detail;
    Cell bound;
  } cases[] = {
      {"10000.0", kInteger, "10000"},
      {"1.5e4", kInteger, "15000"},
      {" -0.00 ", kInteger, "0"},
      {"-9223372036854775808", kInteger, "-9223372036854775808"},
      {"9223372036854775808", kInteger, std::nullopt},
      {"1e19", kInteger, std::nullopt},
      {"10000.5", kInteger, std::nullopt},
      {"1e-2", kInteger, std::nullopt},
      {"n/a", kInteger, std::nullopt},
      {"12abc", kInteger, std::nullopt},
      {"100e+-2", kInteger, std::nullopt},
      {"1e400", kNumber, std::nullopt},
      {"nan", kNumber, std::nullopt},
      {"10000", kNumber, "10000"},
      {"Yes", kBoolean, "t"},
      {"maybe", kBoolean, std::nullopt},
      {"2024-03-01 10:00:00.25+01", kDateTime, "2024-03-01 10:00:00.25+01"},
      {"2024-02-30", kDate, std::nullopt},
      {"2024-03-01 25:00", kDateTime, std::nullopt},
      {"\\x0a1B", kBinary, "\\x0a1B"},
      {"\\x0g", kBinary, std::nullopt},
      {" n/a ", kText, " n/a "},
      {std::nullopt, kInteger, std::nullopt},
  };
  // The link {Ref, Id} compares the detail column Id. The fourth argument is that column's kind,
  // and only kInteger adds a bigint cast. For example, 1.5e4 binds as 15000 and " -0.00 " as 0,
  // while one past the largest 64-bit integer, a fraction or trailing text binds null.
  DataView view;
  view.name = "s";
  view.table = "qmMachines";
  view.link = {"Ref", "Id"};
  for (const auto& c : cases) {
    BuiltQuery q = BuildQuery(view, kTables, c.master, c.detail);
    EXPECT_EQ(q.params, std::vector<Cell>{c.bound}) << c.master.value_or("(null)");
    EXPECT_EQ(q.sql, c.detail == kInteger ? "SELECT * FROM qmMachines WHERE Id = $1::bigint"
                                          : "SELECT * FROM qmMachines WHERE Id = $1");
  }
}

// Each view must fail in BuildQuery with a TemplateError whose message holds the given phrase;
// reaching ADD_FAILURE means the query was built.
TEST(QueryBuilder, RefusesUnsafeOrBrokenViews) {
  using enum CriterionOperator;
  DataView other = Machines({});
  other.table = "pg_authid";
  DataView column = Machines({});
  column.fields = {"Id; DROP TABLE qmMachines"};
  DataView two = Machines({});
  two.table.clear();
  two.sql = "SELECT 1; DELETE FROM qmMachines";
  // dollar and update copy two, so they too have SQL and no table; a dollar-quoted string or an
  // UPDATE fails the one-SELECT check just as two statements do.
  DataView dollar = two;
  dollar.sql = "SELECT $$x$$";
  DataView update = two;
  update.sql = "UPDATE qmMachines SET Id = 1";
  const std::pair<DataView, std::string> cases[] = {
      {other, "not a table of the dictionary"},
      {column, "not a plain column"},
      {two, "one SELECT"},
      {dollar, "one SELECT"},
      {update, "one SELECT"},
      {Machines({Field("Seen", 1, kBetween, "2024-01-01")}), "needs two values"},
      {Machines({Field("Seen", 1, kEqual, "01/02/2024")}), "does not read as its type"},
      {Machines({Field("Seen", 1, kEqual, "2024-02-30")}), "does not read as its type"},
      {Machines({Field("Cpu", 4, kEqual, "1 OR 1=1")}), "does not read as its type"},
      {Machines({Field("Ram", 6, kEqual, "1e")}), "does not read as its type"},
      {Machines({Kind(CriterionKind::kOpen), Field("A", 4, kEqual, "1")}), "end unfinished"},
      {Machines({Field("A", 4, kEqual, "1"), Kind(CriterionKind::kOr)}), "end unfinished"},
      {Machines({Kind(CriterionKind::kClose)}), "unbalanced"},
  };
  for (const auto& [view, message] : cases) {
    try {
      BuildQuery(view, kTables);
      ADD_FAILURE() << "built: " << message;
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vex::report
