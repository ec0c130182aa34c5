// The filter tree as the server reads it: each tree goes through the contract's criteria into the
// data platform's WHERE text, so the conversion is checked against what the server does with it;
// and the same trees held against rows the client keeps.
#include "client/shell/lists/grid_filter.h"

#include <gtest/gtest.h>

#include "vex/data/contract_filter.h"
#include "vex/data/filter_sql.h"
#include "vex/lib/date_time.h"

namespace vex::client {
namespace {

using data::FieldType;
using F = FilterOperator;

// One conversion case: a filter tree and the WHERE text the server builds from it.
struct FilterCase {
  const char* name;
  FilterNode filter;
  const char* where;  // empty: no criteria at all
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

// Text and Number each build one condition, typed as a string or a 32-bit integer. That type
// decides whether a value is quoted in the WHERE text.
FilterNode Text(const char* field, F op, std::vector<lib::Variant> values) {
  return FilterNode::Condition(field, FieldType::kString, op, std::move(values));
}
FilterNode Number(const char* field, F op, std::vector<lib::Variant> values) {
  return FilterNode::Condition(field, FieldType::kInt32, op, std::move(values));
}

class FilterCriteriaTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterCriteriaTest, BecomesTheServersCondition) {
  const FilterCase& c = GetParam();
  // The tree is turned into the contract's criteria, the server's reader turns them back into its
  // criteria list, and the platform builds the WHERE text for alias Z. An empty tree reads back as
  // no list, which is passed on as a null pointer and gives the empty text.
  const auto criteria = CriteriaFromFilter(c.filter);
  const std::optional<data::FilterCriteriaList> read = data::FilterFromContract(criteria.get());
  EXPECT_EQ(data::BuildCriteriaWhere(read ? &*read : nullptr, "Z", false), c.where);
}

const lib::DateTime kNewYear = lib::EncodeDateTime({2024, 1, 1, 8, 30, 0, 0});

// Like becomes ILIKE, which ignores case, and a quote inside a value is doubled. Equality with a
// null value becomes IS NULL, and inequality becomes IS NOT NULL. Between becomes two bounds
// joined by AND, and NotBetween the outside pair joined by OR. Today takes no value and spans from
// the start of today to the start of tomorrow. In a Not join the first item stands bare and each
// later one gets NOT.
INSTANTIATE_TEST_SUITE_P(
    Trees, FilterCriteriaTest,
    ::testing::Values(
        FilterCase{"EmptyFilterSendsNothing", FilterNode::Group(FilterJoin::kAnd), ""},
        FilterCase{"SingleConditionWithoutAGroup", Text("Subject", F::kLike, {"%printer%"}),
                   " ( Z.Subject ILIKE '%printer%' ) "},
        FilterCase{"QuotesAreDoubled", FilterNode::Group(FilterJoin::kAnd, {Text("Subject", F::kEqual, {"O'Neil"})}),
                   " ( Z.Subject = 'O''Neil' ) "},
        FilterCase{"NullBecomesIs",
                   FilterNode::Group(FilterJoin::kAnd, {Number("AssignedToId", F::kEqual, {lib::Variant()}),
                                                        Number("CategoryId", F::kNotEqual, {lib::Variant()})}),
                   " ( Z.AssignedToId IS NULL AND Z.CategoryId IS NOT NULL ) "},
        FilterCase{"Comparisons",
                   FilterNode::Group(FilterJoin::kOr, {Number("Priority", F::kLess, {2}), Number("Priority", F::kLessOrEqual, {3}),
                                                       Number("Priority", F::kGreater, {4}), Number("Priority", F::kGreaterOrEqual, {5}),
                                                       Text("Subject", F::kNotLike, {"%net%"})}),
                   " ( Z.Priority < 2 OR Z.Priority <= 3 OR Z.Priority > 4 OR Z.Priority >= 5 OR Z.Subject NOT ILIKE '%net%' ) "},
        FilterCase{"RangesAndLists",
                   FilterNode::Group(FilterJoin::kAnd, {Number("Status", F::kBetween, {1, 3}), Number("Status", F::kNotBetween, {7, 9}),
                                                        Number("Priority", F::kInList, {1, 2, 5}), Number("Priority", F::kNotInList, {4})}),
                   " ( ( Z.Status >= 1 AND Z.Status <= 3 ) AND ( Z.Status < 7 OR Z.Status > 9 ) AND Z.Priority IN (1, 2, 5) "
                   "AND Z.Priority NOT IN (4) ) "},
        FilterCase{"DatesAsTimestamps",
                   FilterNode::Group(FilterJoin::kAnd, {FilterNode::Condition("DateOpened", FieldType::kDateTime, F::kGreaterOrEqual, {kNewYear})}),
                   " ( Z.DateOpened >= TIMESTAMP '2024-01-01 08:30:00' ) "},
        FilterCase{"RelativeDatesTakeNoValue",
                   FilterNode::Group(FilterJoin::kAnd, {FilterNode::Condition("DateOpened", FieldType::kDateTime, F::kToday)}),
                   " ( ( Z.DateOpened >= date_trunc('day', LOCALTIMESTAMP) + interval '0 day' AND Z.DateOpened < "
                   "date_trunc('day', LOCALTIMESTAMP) + interval '1 day' ) ) "},
        FilterCase{"NestedGroupsKeepTheirOperator",
                   FilterNode::Group(FilterJoin::kOrNot,
                                     {Number("Status", F::kEqual, {0}),
                                      FilterNode::Group(FilterJoin::kAndNot, {Text("Subject", F::kLike, {"a%"}), Text("Subject", F::kLike, {"b%"})})}),
                   " ( Z.Status = 0 OR NOT  ( Z.Subject ILIKE 'a%' AND NOT Z.Subject ILIKE 'b%' )  ) "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterCriteriaTest, CarriesFieldTypesAndNullFlags) {
  const auto criteria = CriteriaFromFilter(
      FilterNode::Group(FilterJoin::kAnd, {Number("AssignedToId", F::kInList, {7, lib::Variant(), 9}),
                                           FilterNode::Group(FilterJoin::kOr, {Text("Subject", F::kEqual, {"x"})})}));
  // CriteriaFromFilter returns an owned pointer, and a non-empty tree must give one.
  ASSERT_TRUE(criteria);
  const contract::TqmFilterCriteriaItem& in_list = *criteria->ListItems->GetItem(0);
  EXPECT_EQ(in_list.FieldType, static_cast<std::int32_t>(FieldType::kInt32));
  ASSERT_EQ(in_list.Values->Count(), 3);
  // A null among the list values is sent flagged IsNull with the text NULL, keeping its place as
  // the second of three.
  EXPECT_TRUE(in_list.Values->GetItem(1)->IsNull);
  EXPECT_EQ(in_list.Values->GetItem(1)->Value, "NULL");
  const contract::TqmFilterCriteriaItem& group = *criteria->ListItems->GetItem(1);
  // A nested group is sent as an item flagged IsList, and its Or join travels as ListOperator 1.
  EXPECT_TRUE(group.IsList);
  EXPECT_EQ(group.ListItems->ListOperator, 1);
}

TEST(FilterCriteriaTest, IncompleteConditionsAreRefusedBeforeSending) {
  // Each of these trees is refused: Between with one bound, a list with no values, an equality
  // with no value, a condition with no field, Today given a value, and an empty group inside a
  // group. An empty top group, by contrast, is allowed and sends nothing.
  for (const FilterNode& bad : {Number("Status", F::kBetween, {1}), Number("Status", F::kInList, {}),
                                Number("Status", F::kEqual, {}), Number("", F::kEqual, {1}),
                                FilterNode::Condition("DateOpened", FieldType::kDateTime, F::kToday, {1}),
                                FilterNode::Group(FilterJoin::kAnd, {FilterNode::Group(FilterJoin::kOr)})}) {
    // Each bad node is wrapped in a top group, so the check has to reach nested items. The field
    // name is printed if no exception comes.
    EXPECT_THROW(CriteriaFromFilter(FilterNode::Group(FilterJoin::kAnd, {bad})), FilterInputError) << bad.field;
  }
}

// Rows a client keeps whole, filtered as the server's WHERE above would filter them.
struct HeldCase {
  const char* name;
  FilterNode filter;
  std::vector<int> kept;  // the rows' Ids
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class FilterHoldsTest : public ::testing::TestWithParam<HeldCase> {
 protected:
  struct Row {
    int id;
    const char* subject;
    data::Value status;
  };
  // Row 3 has a null status and the others have statuses 1 to 3. The subjects mix case and include
  // a percent sign but no underscore.
  static inline const Row kRows[] = {{1, "Printer jam", 1}, {2, "50% off", 2}, {3, "printer toner", {}}, {4, "Net down", 3}};

  static std::vector<int> Kept(const FilterNode& filter) {
    std::vector<int> kept;
    for (const Row& row : kRows) {
      const data::Value id(row.id), subject(row.subject);
      // Maps a field name to this row's value: Id and Subject by name, and any other field to the
      // status.
      const auto value = [&](std::string_view field) -> const data::Value& {
        return field == "Id" ? id : field == "Subject" ? subject : row.status;
      };
      if (FilterHolds(filter, value)) kept.push_back(row.id);
    }
    return kept;
  }
};

TEST_P(FilterHoldsTest, KeepsTheRowsTheServerWouldFind) { EXPECT_EQ(Kept(GetParam().filter), GetParam().kept); }

// A typed % finds only row 2, and r_j finds nothing, though an unescaped _ would match the space
// in Printer jam. Without a leading %, p_inter% anchors at the start. A null status fails every
// comparison and stays unknown under NOT, so row 3 never appears in either Not case. A null in an
// IN list does not match a null status either.
INSTANTIATE_TEST_SUITE_P(
    Rows, FilterHoldsTest,
    ::testing::Values(
        HeldCase{"AnEmptyFilterKeepsEveryRow", FilterNode::Group(FilterJoin::kAnd), {1, 2, 3, 4}},
        HeldCase{"ACodeFindsItsRows", Number("Status", F::kEqual, {2}), {2}},
        HeldCase{"PatternsMatchAnyCase", Text("Subject", F::kLike, {ContainingPattern("PRINTER")}), {1, 3}},
        HeldCase{"TypedSignsMatchOnlyThemselves",
                 FilterNode::Group(FilterJoin::kOr, {Text("Subject", F::kLike, {ContainingPattern("%")}),
                                                     Text("Subject", F::kLike, {ContainingPattern("r_j")})}),
                 {2}},
        HeldCase{"PatternsAnchorWithoutPercent", Text("Subject", F::kNotLike, {"p_inter%"}), {2, 4}},
        HeldCase{"ANullMatchesNoComparison", Number("Status", F::kNotEqual, {1}), {2, 4}},
        HeldCase{"ANullStaysUnknownUnderNot",
                 FilterNode::Group(FilterJoin::kOrNot, {Number("Status", F::kEqual, {3}), Number("Status", F::kEqual, {1})}),
                 {2, 4}},
        HeldCase{"EqualToNullAsksForNull", Number("Status", F::kEqual, {lib::Variant()}), {3}},
        HeldCase{"NotEqualToNullAsksForAValue", Number("Status", F::kNotEqual, {lib::Variant()}), {1, 2, 4}},
        HeldCase{"RangesAndLists",
                 FilterNode::Group(FilterJoin::kOr, {Number("Status", F::kBetween, {3, 5}), Number("Status", F::kInList, {1, lib::Variant()})}),
                 {1, 4}},
        HeldCase{"NegatedRangesAndLists",
                 FilterNode::Group(FilterJoin::kAnd, {Number("Status", F::kNotBetween, {1, 1}), Number("Status", F::kNotInList, {2})}),
                 {4}},
        HeldCase{"NestedGroups",
                 FilterNode::Group(FilterJoin::kAnd, {Text("Subject", F::kLike, {"%printer%"}),
                                                      FilterNode::Group(FilterJoin::kOr, {Number("Status", F::kEqual, {1}),
                                                                                          Number("Status", F::kEqual, {lib::Variant()})})}),
                 {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterHoldsTest, RelativeDatesAndIncompleteConditionsAreRefused) {
  const data::Value none;
  const auto value = [&](std::string_view) -> const data::Value& { return none; };
  // FilterHolds refuses a relative date and a Between with one bound, as the conversion does. Here
  // the value function gives null for any field.
  EXPECT_THROW(FilterHolds(FilterNode::Condition("DateOpened", FieldType::kDateTime, F::kToday), value), FilterInputError);
  EXPECT_THROW(FilterHolds(Number("Status", F::kBetween, {1}), value), FilterInputError);
}

TEST(SortOrderTest, HeaderClicksBuildTheOrderText) {
  std::vector<SortColumn> columns;
  EXPECT_EQ(OrderByText(columns), "");
  struct Click {
    const char* field;
    bool add;
    const char* order;
  };
  // A plain click replaces the order with its field ascending, and a second click on the same
  // field flips it to descending. An added click appends its field, or flips it if it is already
  // there. The last plain click drops both earlier columns. Each column is written as field,
  // direction and a space, joined by commas.
  for (const Click& click : {Click{"Subject", false, "Subject ASC "}, Click{"Subject", false, "Subject DESC "},
                             Click{"DateOpened", true, "Subject DESC , DateOpened ASC "},
                             Click{"DateOpened", true, "Subject DESC , DateOpened DESC "},
                             Click{"Priority", false, "Priority ASC "}}) {
    ToggleSortColumn(columns, click.field, click.add);
    EXPECT_EQ(OrderByText(columns), click.order) << click.field;
  }
}

TEST(FilterCriteriaTest, ContainingPatternsMatchTheTypedSignsThemselves) {
  EXPECT_EQ(ContainingPattern("smi"), "%smi%");
  // The percent sign, underscore and backslash each get a backslash before them, so "50%_off\" is
  // matched literally, and the whole is then wrapped in percent signs.
  EXPECT_EQ(ContainingPattern("50%_off\\"), "%50\\%\\_off\\\\%");
}

TEST(SortOrderTest, StoredOrderTextsGiveBackTheirColumnsAndGroupsComeFirst) {
  // Parsing accepts the direction in any case, loose spacing, and a missing direction, which
  // becomes ASC. Writing the columns back and parsing again gives the same text.
  const std::vector<SortColumn> stored = SortColumnsOfOrder("DateOpened Desc, Subject ,Priority ASC ");
  EXPECT_EQ(OrderByText(stored), "DateOpened DESC , Subject ASC , Priority ASC ");
  EXPECT_TRUE(SortColumnsOfOrder("").empty());
  EXPECT_EQ(OrderByText(SortColumnsOfOrder(OrderByText(stored))), OrderByText(stored));
  // The grouped MachineName goes first, ascending as its group asks. Its DESC entry in the stored
  // order is dropped rather than repeated.
  EXPECT_EQ(OrderByText(GroupedOrder({{"MachineName", false}}, SortColumnsOfOrder("AlertTimeInfo ASC, MachineName DESC"))),
            "MachineName ASC , AlertTimeInfo ASC ")
      << "a grouped column orders the rows first, in its group's direction";
}

}  // namespace
}  // namespace vex::client
