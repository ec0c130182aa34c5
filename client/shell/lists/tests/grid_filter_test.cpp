// The filter tree as the server reads it: each tree goes through the contract's criteria into the
// data platform's WHERE text, so the conversion is checked against what the server does with it.
#include "client/shell/lists/grid_filter.h"

#include <gtest/gtest.h>

#include "vex/data/contract_filter.h"
#include "vex/data/filter_sql.h"
#include "vex/lib/date_time.h"

namespace vex::client {
namespace {

using data::FieldType;
using F = FilterOperator;

struct FilterCase {
  const char* name;
  FilterNode filter;
  const char* where;  // empty: no criteria at all
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

FilterNode Text(const char* field, F op, std::vector<lib::Variant> values) {
  return FilterNode::Condition(field, FieldType::kString, op, std::move(values));
}
FilterNode Number(const char* field, F op, std::vector<lib::Variant> values) {
  return FilterNode::Condition(field, FieldType::kInt32, op, std::move(values));
}

class FilterCriteriaTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterCriteriaTest, BecomesTheServersCondition) {
  const FilterCase& c = GetParam();
  const auto criteria = CriteriaFromFilter(c.filter);
  const std::optional<data::FilterCriteriaList> read = data::FilterFromContract(criteria.get());
  EXPECT_EQ(data::BuildCriteriaWhere(read ? &*read : nullptr, "Z", false), c.where);
}

const lib::DateTime kNewYear = lib::EncodeDateTime({2024, 1, 1, 8, 30, 0, 0});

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
  ASSERT_TRUE(criteria);
  const contract::TqmFilterCriteriaItem& in_list = *criteria->ListItems->GetItem(0);
  EXPECT_EQ(in_list.FieldType, static_cast<std::int32_t>(FieldType::kInt32));
  ASSERT_EQ(in_list.Values->Count(), 3);
  EXPECT_TRUE(in_list.Values->GetItem(1)->IsNull);
  EXPECT_EQ(in_list.Values->GetItem(1)->Value, "NULL");
  const contract::TqmFilterCriteriaItem& group = *criteria->ListItems->GetItem(1);
  EXPECT_TRUE(group.IsList);
  EXPECT_EQ(group.ListItems->ListOperator, 1);
}

TEST(FilterCriteriaTest, IncompleteConditionsAreRefusedBeforeSending) {
  for (const FilterNode& bad : {Number("Status", F::kBetween, {1}), Number("Status", F::kInList, {}),
                                Number("Status", F::kEqual, {}), Number("", F::kEqual, {1}),
                                FilterNode::Condition("DateOpened", FieldType::kDateTime, F::kToday, {1}),
                                FilterNode::Group(FilterJoin::kAnd, {FilterNode::Group(FilterJoin::kOr)})}) {
    EXPECT_THROW(CriteriaFromFilter(FilterNode::Group(FilterJoin::kAnd, {bad})), FilterInputError) << bad.field;
  }
}

TEST(SortOrderTest, HeaderClicksBuildTheOrderText) {
  std::vector<SortColumn> columns;
  EXPECT_EQ(OrderByText(columns), "");
  struct Click {
    const char* field;
    bool add;
    const char* order;
  };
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
  EXPECT_EQ(ContainingPattern("50%_off\\"), "%50\\%\\_off\\\\%");
}

TEST(SortOrderTest, StoredOrderTextsGiveBackTheirColumnsAndGroupsComeFirst) {
  const std::vector<SortColumn> stored = SortColumnsOfOrder("DateOpened Desc, Subject ,Priority ASC ");
  EXPECT_EQ(OrderByText(stored), "DateOpened DESC , Subject ASC , Priority ASC ");
  EXPECT_TRUE(SortColumnsOfOrder("").empty());
  EXPECT_EQ(OrderByText(SortColumnsOfOrder(OrderByText(stored))), OrderByText(stored));
  EXPECT_EQ(OrderByText(GroupedOrder({{"MachineName", false}}, SortColumnsOfOrder("AlertTimeInfo ASC, MachineName DESC"))),
            "MachineName ASC , AlertTimeInfo ASC ")
      << "a grouped column orders the rows first, in its group's direction";
}

}  // namespace
}  // namespace vex::client
