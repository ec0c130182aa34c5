/*
 * Turns the filter tree into the contract's nested criteria lists, checking each condition's field
 * and value count on the way. It also evaluates the same tree against rows the client holds, using
 * SQL's three-valued logic, with the same checks, so both paths refuse the same conditions.
 * Besides that it maps typed text to coded-column conditions, escapes LIKE patterns, and converts
 * between sort columns and order text, including the header-click and grouping rules.
 */
#include "client/shell/lists/grid_filter.h"

#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <sstream>
#include <variant>

#include "vex/lib/sql_literal.h"

namespace vex::client {

int OperatorValueCount(FilterOperator op) {
  // This relies on the enumeration's order: every operator from kYesterday on is a relative date.
  if (op >= FilterOperator::kYesterday) return 0;
  if (op == FilterOperator::kBetween || op == FilterOperator::kNotBetween) return 2;
  if (op == FilterOperator::kInList || op == FilterOperator::kNotInList) return -1;
  return 1;
}

bool TakesValueCount(FilterOperator op, std::size_t given) {
  const int wanted = OperatorValueCount(op);
  // -1 means one or more, so an empty value list fails for in and not in.
  return wanted < 0 ? given > 0 : given == static_cast<std::size_t>(wanted);
}

std::string OperatorCaption(FilterOperator op) {
  static const char* const kCaptions[kFilterOperatorCount] = {
      "=", "<>", "<", "<=", ">", ">=",
      QT_TRANSLATE_NOOP("FilterBuilder", "like"), QT_TRANSLATE_NOOP("FilterBuilder", "not like"),
      QT_TRANSLATE_NOOP("FilterBuilder", "between"), QT_TRANSLATE_NOOP("FilterBuilder", "not between"),
      QT_TRANSLATE_NOOP("FilterBuilder", "in"), QT_TRANSLATE_NOOP("FilterBuilder", "not in"),
      QT_TRANSLATE_NOOP("FilterBuilder", "yesterday"), QT_TRANSLATE_NOOP("FilterBuilder", "today"),
      QT_TRANSLATE_NOOP("FilterBuilder", "tomorrow"), QT_TRANSLATE_NOOP("FilterBuilder", "last week"),
      QT_TRANSLATE_NOOP("FilterBuilder", "last month"), QT_TRANSLATE_NOOP("FilterBuilder", "last year"),
      QT_TRANSLATE_NOOP("FilterBuilder", "this week"), QT_TRANSLATE_NOOP("FilterBuilder", "this month"),
      QT_TRANSLATE_NOOP("FilterBuilder", "this year"), QT_TRANSLATE_NOOP("FilterBuilder", "next week"),
      QT_TRANSLATE_NOOP("FilterBuilder", "next month"), QT_TRANSLATE_NOOP("FilterBuilder", "next year")};
  const auto index = static_cast<std::int32_t>(op);
  // The table follows the enumeration's numbers, and a number outside it gives an empty caption.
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

void CheckCondition(const FilterNode& condition) {
  if (condition.field.empty()) throw FilterInputError("A filter condition names no field");
  if (!TakesValueCount(condition.op, condition.values.size())) {
    const int wanted = OperatorValueCount(condition.op);
    // For example, between with one value on Amount gives: The condition on Amount "between" needs
    // 2 value(s).
    throw FilterInputError("The condition on " + condition.field + " \"" + OperatorCaption(condition.op) +
                           "\" needs " + (wanted < 0 ? std::string("at least one value") : std::to_string(wanted) + " value(s)"));
  }
}

void FillCondition(const FilterNode& condition, contract::TqmFilterCriteriaItem& item) {
  CheckCondition(condition);
  item.FieldName = condition.field;
  // The casts send the enumeration numbers, so reordering FilterOperator or data::FieldType
  // changes the numbers that are sent.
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
      // An empty nested group is refused, whereas an empty root only yields no criteria.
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
  // An empty root group sends no criteria at all; a lone condition at the root is wrapped in an
  // AND group so that the root is always a list.
  if (root.is_group && root.items.empty()) return nullptr;
  auto list = std::make_unique<contract::TqmFilterCriteriaList>();
  FillList(root.is_group ? root : FilterNode::Group(FilterJoin::kAnd, {root}), *list);
  return list;
}

namespace {

// SQL's three truths: none is unknown.
using Truth = std::optional<bool>;

// Unknown stays unknown under Not, while false decides And and true decides Or even against an
// unknown, as in SQL.
Truth Not(Truth a) { return a ? Truth(!*a) : a; }
Truth And(Truth a, Truth b) {
  if (a == false || b == false) return false;
  if (a && b) return true;
  return std::nullopt;
}
Truth Or(Truth a, Truth b) {
  if (a == true || b == true) return true;
  if (a && b) return false;
  return std::nullopt;
}

// What a value compares as: a number (a date-time as its day count) or a text; none for null.
using Comparable = std::optional<std::variant<double, std::string>>;

Comparable ComparableOf(const data::Value& value) {
  if (value.IsNull() || value.Holds<data::Blob>()) return std::nullopt;
  if (value.Holds<std::string>()) return value.AsString();
  // Booleans compare as 1 and 0 and date-times as their day count, so a boolean and a number can
  // be ordered; a blob never compares.
  if (value.Holds<bool>()) return value.AsBoolean() ? 1.0 : 0.0;
  if (value.Holds<lib::DateTime>()) return value.AsDateTime().value;
  return value.AsDouble();
}

Comparable ComparableOf(const lib::Variant& value) {
  return std::visit(
      [](const auto& held) -> Comparable {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::monostate>) return std::nullopt;
        else return ComparableOf(data::Value(held));
      },
      value.Value());
}

// The order of the row's value against the condition's; none when either is null or they are of
// different kinds.
std::optional<int> Compare(const data::Value& row, const lib::Variant& wanted) {
  const Comparable a = ComparableOf(row);
  const Comparable b = ComparableOf(wanted);
  // Both values must be the same alternative: a number never orders against a text, which makes
  // the condition unknown.
  if (!a || !b || a->index() != b->index()) return std::nullopt;
  if (*a < *b) return -1;
  return *a == *b ? 0 : 1;
}

// "%" any run, "_" one character, a backslash takes the next sign as itself; any case.
bool MatchesPattern(const QString& text, const QString& pattern) {
  struct Sign {
    QChar c;
    bool any_run = false;
    bool any_one = false;
  };
  std::vector<Sign> signs;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    // A backslash at the end of the pattern has nothing to escape and stands for itself; escaped
    // signs are never wildcards.
    if (c == '\\' && i + 1 < pattern.size()) signs.push_back({pattern[++i]});
    else signs.push_back({c, c == '%', c == '_'});
  }
  // The greedy walk that goes back to the last "%" on a mismatch.
  qsizetype t = 0, s = 0, star = -1, star_t = 0;
  const auto size = static_cast<qsizetype>(signs.size());
  // Matching "a%c" against "abbc": a matches, then % records star at 1, then each mismatch on b
  // moves the star's text position on by one until c matches at the end.
  while (t < text.size()) {
    if (s < size && !signs[s].any_run && (signs[s].any_one || signs[s].c == text[t])) {
      ++t;
      ++s;
    } else if (s < size && signs[s].any_run) {
      star = s++;
      star_t = t;
    } else if (star >= 0) {
      s = star + 1;
      t = ++star_t;
    } else {
      return false;
    }
  }
  while (s < size && signs[s].any_run) ++s;
  // Only a pattern fully used, after trailing % signs are skipped, counts as a match: "ab%"
  // matches "ab", but "ab_" does not.
  return s == size;
}

Truth ConditionHolds(const FilterNode& condition, const data::Value& row) {
  CheckCondition(condition);
  if (OperatorValueCount(condition.op) == 0)
    throw FilterInputError("\"" + OperatorCaption(condition.op) + "\" cannot filter a list this window keeps");
  const std::vector<lib::Variant>& values = condition.values;
  const auto compared = [&](std::size_t at) { return Compare(row, values[at]); };
  // "= null" and "<> null" ask whether the value is null, as IS NULL does.
  if ((condition.op == FilterOperator::kEqual || condition.op == FilterOperator::kNotEqual) && values[0].IsNull())
    return row.IsNull() == (condition.op == FilterOperator::kEqual);
  switch (condition.op) {
    case FilterOperator::kLike:
    case FilterOperator::kNotLike: {
      const std::string* pattern = values[0].Get<std::string>();
      // A cell or pattern that is not text gives unknown rather than false, so NOT LIKE does not
      // select that row either.
      if (row.IsNull() || !row.Holds<std::string>() || pattern == nullptr) return std::nullopt;
      // Both sides are case-folded before matching, so "%ABC%" finds "xabcx".
      const bool like = MatchesPattern(QString::fromStdString(row.AsString()).toCaseFolded(),
                                       QString::fromStdString(*pattern).toCaseFolded());
      return like == (condition.op == FilterOperator::kLike);
    }
    case FilterOperator::kBetween:
    case FilterOperator::kNotBetween: {
      const std::optional<int> low = compared(0), high = compared(1);
      if (!low || !high) return std::nullopt;
      // Row 5 between 1 and 10 holds because 5 against 1 orders 1 (>= 0) and against 10 orders -1
      // (<= 0). An unknown bound makes both between and not between unknown.
      return (*low >= 0 && *high <= 0) == (condition.op == FilterOperator::kBetween);
    }
    case FilterOperator::kInList:
    case FilterOperator::kNotInList: {
      // For 5 in (1, null), the result is false Or unknown, which is unknown; not in gives unknown
      // too, so neither selects the row.
      Truth found = false;
      for (std::size_t at = 0; at < values.size(); ++at) {
        const std::optional<int> order = compared(at);
        found = Or(found, order ? Truth(*order == 0) : std::nullopt);
      }
      return condition.op == FilterOperator::kInList ? found : Not(found);
    }
    default: {
      const std::optional<int> order = compared(0);
      if (!order) return std::nullopt;
      switch (condition.op) {
        case FilterOperator::kEqual: return *order == 0;
        case FilterOperator::kNotEqual: return *order != 0;
        case FilterOperator::kLess: return *order < 0;
        case FilterOperator::kLessOrEqual: return *order <= 0;
        case FilterOperator::kGreater: return *order > 0;
        // Only kGreaterOrEqual reaches here, since the other operators have their own cases.
        default: return *order >= 0;
      }
    }
  }
}

Truth NodeHolds(const FilterNode& node, const std::function<const data::Value&(std::string_view)>& value) {
  if (!node.is_group) return ConditionHolds(node, value(node.field));
  // As the server joins a list: the first item as it is, each next one by the list's join.
  Truth holds = true;
  // An empty group holds. The join applies only from the second item, so AndNot over A, B and C
  // means A and not B and not C, and the first item is never negated.
  for (std::size_t at = 0; at < node.items.size(); ++at) {
    const Truth item = NodeHolds(node.items[at], value);
    if (at == 0) {
      holds = item;
      continue;
    }
    switch (node.join) {
      case FilterJoin::kAnd: holds = And(holds, item); break;
      case FilterJoin::kOr: holds = Or(holds, item); break;
      case FilterJoin::kAndNot: holds = And(holds, Not(item)); break;
      case FilterJoin::kOrNot: holds = Or(holds, Not(item)); break;
    }
  }
  return holds;
}

}  // namespace

bool FilterHolds(const FilterNode& filter, const std::function<const data::Value&(std::string_view field)>& value) {
  // An unknown result counts as not holding, just as a WHERE clause drops such rows.
  return NodeHolds(filter, value).value_or(false);
}

std::optional<FilterNode> ShownCodeCondition(const std::vector<ShownCode>& codes, const QString& text) {
  std::vector<FilterNode> exact, holding;
  for (const ShownCode& code : codes) {
    // Take codes "Open" and "Reopened". The text "open" is exact only for "Open", so Reopened is
    // left out. The text "pen" matches neither exactly but both hold it, giving an OR of both
    // conditions.
    if (code.text.compare(text, Qt::CaseInsensitive) == 0) exact.push_back(code.condition);
    if (code.text.contains(text, Qt::CaseInsensitive)) holding.push_back(code.condition);
  }
  std::vector<FilterNode>& found = exact.empty() ? holding : exact;
  if (found.empty()) return std::nullopt;
  if (found.size() == 1) return found.front();
  // Several matches are joined by OR, so a row showing any of them is found.
  return FilterNode::Group(FilterJoin::kOr, std::move(found));
}

std::string ContainingPattern(std::string_view text) {
  std::string pattern = "%";
  for (char c : text) {
    // "50%" becomes "%50\%%", so MatchesPattern takes the typed percent sign as itself.
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

std::string OrderByText(const std::vector<SortColumn>& columns) {
  std::string text;
  for (const SortColumn& column : columns) {
    if (!text.empty()) text += ", ";
    // DateOpened descending then Subject gives "DateOpened DESC , Subject ASC ", with each part
    // ending in a blank.
    text += column.field + (column.descending ? " DESC " : " ASC ");
  }
  return text;
}

std::vector<SortColumn> SortColumnsOfOrder(const std::string& order) {
  std::vector<SortColumn> columns;
  std::size_t start = 0;
  // The loop runs while start <= size so that the part after the last comma is read; an empty
  // order gives one empty part and no columns. Any direction other than DESC, including none, is
  // ascending.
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
    // A sort column on a grouped field is dropped, and the group column keeps its own direction.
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
  // Clicking A when A sorts alone ascending gives A descending. In any other case, such as A
  // descending alone or A among several columns, the sort restarts with A ascending alone.
  const bool descending = found != columns.end() && columns.size() == 1 && !found->descending;
  columns = {{field, descending}};
}

}  // namespace vex::client
