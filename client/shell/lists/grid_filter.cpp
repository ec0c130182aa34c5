#include "client/shell/lists/grid_filter.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "vex/lib/sql_literal.h"

namespace vex::client {

int OperatorValueCount(FilterOperator op) {
  if (op >= FilterOperator::kYesterday) return 0;
  if (op == FilterOperator::kBetween || op == FilterOperator::kNotBetween) return 2;
  if (op == FilterOperator::kInList || op == FilterOperator::kNotInList) return -1;
  return 1;
}

std::string OperatorCaption(FilterOperator op) {
  static const char* const kCaptions[kFilterOperatorCount] = {
      "=", "<>", "<", "<=", ">", ">=", "like", "not like", "between", "not between", "in", "not in",
      "yesterday", "today", "tomorrow", "last week", "last month", "last year",
      "this week", "this month", "this year", "next week", "next month", "next year"};
  const auto index = static_cast<std::int32_t>(op);
  return index >= 0 && index < kFilterOperatorCount ? kCaptions[index] : "";
}

FilterNode FilterNode::Group(FilterJoin join, std::vector<FilterNode> items) {
  FilterNode node;
  node.is_group = true;
  node.join = join;
  node.items = std::move(items);
  return node;
}

FilterNode FilterNode::Condition(std::string field, data::FieldType type, FilterOperator op,
                                 std::vector<lib::Variant> values) {
  FilterNode node;
  node.field = std::move(field);
  node.type = type;
  node.op = op;
  node.values = std::move(values);
  return node;
}

namespace {

void FillList(const FilterNode& group, contract::TqmFilterCriteriaList& list);

void FillCondition(const FilterNode& condition, contract::TqmFilterCriteriaItem& item) {
  if (condition.field.empty()) throw FilterInputError("A filter condition names no field");
  const int wanted = OperatorValueCount(condition.op);
  const auto given = static_cast<int>(condition.values.size());
  if ((wanted >= 0 && given != wanted) || (wanted < 0 && given == 0)) {
    throw FilterInputError("The condition on " + condition.field + " \"" + OperatorCaption(condition.op) +
                           "\" needs " + (wanted < 0 ? std::string("at least one value") : std::to_string(wanted) + " value(s)"));
  }
  item.FieldName = condition.field;
  item.FieldType = static_cast<std::int32_t>(condition.type);
  item.OperatorKind = static_cast<std::int32_t>(condition.op);
  item.Values = std::make_unique<contract::TqmFields>();
  for (const lib::Variant& value : condition.values) {
    contract::TqmField& field = item.Values->Add();
    field.IsNull = value.IsNull();
    field.Value = lib::VarToSQL(value);
  }
}

void FillList(const FilterNode& group, contract::TqmFilterCriteriaList& list) {
  list.ListOperator = static_cast<std::int32_t>(group.join);
  list.ListItems = std::make_unique<contract::TqmFilterCriteriaItems>();
  for (const FilterNode& node : group.items) {
    contract::TqmFilterCriteriaItem& item = list.ListItems->Add();
    if (node.is_group) {
      if (node.items.empty()) throw FilterInputError("A filter group holds no condition");
      item.IsList = true;
      item.ListItems = std::make_unique<contract::TqmFilterCriteriaList>();
      FillList(node, *item.ListItems);
    } else {
      FillCondition(node, item);
    }
  }
}

}  // namespace

std::unique_ptr<contract::TqmFilterCriteriaList> CriteriaFromFilter(const FilterNode& root) {
  if (root.is_group && root.items.empty()) return nullptr;
  auto list = std::make_unique<contract::TqmFilterCriteriaList>();
  FillList(root.is_group ? root : FilterNode::Group(FilterJoin::kAnd, {root}), *list);
  return list;
}

std::string ContainingPattern(std::string_view text) {
  std::string pattern = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

std::string OrderByText(const std::vector<SortColumn>& columns) {
  std::string text;
  for (const SortColumn& column : columns) {
    if (!text.empty()) text += ", ";
    text += column.field + (column.descending ? " DESC " : " ASC ");
  }
  return text;
}

std::vector<SortColumn> SortColumnsOfOrder(const std::string& order) {
  std::vector<SortColumn> columns;
  std::size_t start = 0;
  while (start <= order.size()) {
    const std::size_t comma = std::min(order.find(',', start), order.size());
    std::istringstream words(order.substr(start, comma - start));
    std::string field, direction;
    if (words >> field) {
      words >> direction;
      std::transform(direction.begin(), direction.end(), direction.begin(), [](unsigned char c) { return std::toupper(c); });
      columns.push_back({field, direction == "DESC"});
    }
    start = comma + 1;
  }
  return columns;
}

std::vector<SortColumn> GroupedOrder(const std::vector<SortColumn>& groups, const std::vector<SortColumn>& sort) {
  std::vector<SortColumn> order = groups;
  for (const SortColumn& column : sort) {
    const bool grouped = std::any_of(groups.begin(), groups.end(), [&](const SortColumn& g) { return g.field == column.field; });
    if (!grouped) order.push_back(column);
  }
  return order;
}

void ToggleSortColumn(std::vector<SortColumn>& columns, const std::string& field, bool add) {
  const auto found = std::find_if(columns.begin(), columns.end(), [&](const SortColumn& c) { return c.field == field; });
  if (add) {
    if (found != columns.end()) {
      found->descending = !found->descending;
    } else {
      columns.push_back({field, false});
    }
    return;
  }
  const bool descending = found != columns.end() && columns.size() == 1 && !found->descending;
  columns = {{field, descending}};
}

}  // namespace vex::client
