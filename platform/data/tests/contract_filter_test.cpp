/*
 * Checks that FilterFromContract turns a contract's filter criteria, including nested lists and
 * null values, into a FilterCriteriaList that renders to SQL. It also checks that a null list
 * means no filter at all, while a missing item makes the conversion throw.
 */
#include <gtest/gtest.h>

#include "vex/data/contract_filter.h"
#include "vex/data/errors.h"

namespace vex::data {
namespace {

contract::TqmFilterCriteriaItem& AddItem(contract::TqmFilterCriteriaList& list, const std::string& field, int kind) {
  // ListItems is created on first use; the added item is returned so that values can be attached
  // to it.
  if (list.ListItems == nullptr) list.ListItems = std::make_unique<contract::TqmFilterCriteriaItems>();
  contract::TqmFilterCriteriaItem& item = list.ListItems->Add();
  item.FieldName = field;
  item.OperatorKind = kind;
  return item;
}

void AddValue(contract::TqmFilterCriteriaItem& item, bool is_null, const std::string& value) {
  if (item.Values == nullptr) item.Values = std::make_unique<contract::TqmFields>();
  contract::TqmField& field = item.Values->Add();
  field.IsNull = is_null;
  field.Value = value;
}

TEST(FilterFromContract, ReadsNestedListsAndNullValues) {
  contract::TqmFilterCriteriaList list;
  // ListOperator 1 joins the top items with OR; the nested list keeps its default and joins with
  // AND.
  list.ListOperator = 1;
  AddValue(AddItem(list, "Status", 0), false, "'Open'");
  contract::TqmFilterCriteriaItem& nested = AddItem(list, "", 0);
  nested.IsList = true;
  nested.ListItems = std::make_unique<contract::TqmFilterCriteriaList>();
  AddValue(AddItem(*nested.ListItems, "Owner", 0), true, "");
  AddValue(AddItem(*nested.ListItems, "Priority", 8), false, "1");
  // A second value on the Priority item; with operator kind 8 its two values render as a >= and <=
  // range.
  AddValue(*nested.ListItems->ListItems->GetItem(1), false, "3");

  const std::optional<FilterCriteriaList> filter = FilterFromContract(&list);
  ASSERT_TRUE(filter);
  EXPECT_EQ(CriteriaListToSQL(*filter, "A"),
            " ( A.Status = 'Open' OR  ( A.Owner IS NULL AND ( A.Priority >= 1 AND A.Priority <= 3 ) )  ) ");
}

TEST(FilterFromContract, AbsentListIsNoFilterAndAbsentItemsAreRefused) {
  EXPECT_FALSE(FilterFromContract(nullptr));
  contract::TqmFilterCriteriaList list;
  const std::optional<FilterCriteriaList> empty = FilterFromContract(&list);
  ASSERT_TRUE(empty);
  EXPECT_EQ(BuildCriteriaWhere(&*empty, "A", true), "");
  AddItem(list, "Status", 0);
  // A null entry among the items makes the conversion throw FilterError.
  list.ListItems->SetItem(0, nullptr);
  EXPECT_THROW(FilterFromContract(&list), FilterError);
}

}  // namespace
}  // namespace vex::data
