// A list's filter as the grid and the filter builder hold it (a tree of groups and conditions),
// turned into the service contract's filter criteria that the paged list calls send, or held
// against the rows of a list the client keeps whole; the texts of coded columns with the
// conditions that find them; and the grid's sort columns turned into the order text.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/value.h"
#include "vex/lib/variant.h"
#include "vexlib/types.h"

namespace vex::client {

// The operator kinds the server reads, by their numbers.
enum class FilterOperator : std::int32_t {
  kEqual = 0, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual, kLike, kNotLike,
  kBetween, kNotBetween, kInList, kNotInList,
  kYesterday, kToday, kTomorrow, kLastWeek, kLastMonth, kLastYear,
  kThisWeek, kThisMonth, kThisYear, kNextWeek, kNextMonth, kNextYear,
};
inline constexpr int kFilterOperatorCount = 24;

enum class FilterJoin : std::int32_t { kAnd = 0, kOr, kAndNot, kOrNot };

// How many values an operator takes: 0 for the relative dates, 2 for the ranges, any number
// (at least one) for the lists, else 1; -1 stands for "one or more".
int OperatorValueCount(FilterOperator op);
// Whether the operator takes that many values.
bool TakesValueCount(FilterOperator op, std::size_t given);
// "=", "like", "between", "this week"...: the operator as the builder lists it, in English (the
// builder shows it in the language: its words are texts of the context "FilterBuilder").
std::string OperatorCaption(FilterOperator op);

struct FilterNode {
  bool is_group = false;
  // A group: its items joined by `join`.
  FilterJoin join = FilterJoin::kAnd;
  std::vector<FilterNode> items;
  // A condition on one field.
  std::string field;
  data::FieldType type = data::FieldType::kString;
  FilterOperator op = FilterOperator::kEqual;
  std::vector<lib::Variant> values;

  static FilterNode Group(FilterJoin join, std::vector<FilterNode> items = {});
  static FilterNode Condition(std::string field, data::FieldType type, FilterOperator op,
                              std::vector<lib::Variant> values = {});
};

// Raises FilterInputError for a condition without a field or with the wrong number of values:
// the builder says so before anything is sent.
class FilterInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nothing for an empty filter; nested groups become items with IsList set and their own list
// operator; each value becomes a field holding its SQL literal.
std::unique_ptr<contract::TqmFilterCriteriaList> CriteriaFromFilter(const FilterNode& root);

// Whether a row holds the filter as the server's WHERE would find it, its values read through
// `value`: a comparison with a null is unknown, and no row holds an unknown; patterns match
// without regard to case. For a list the client keeps whole. Raises FilterInputError for a
// condition CriteriaFromFilter refuses and for a relative date, which the server's clock decides.
bool FilterHolds(const FilterNode& filter, const std::function<const data::Value&(std::string_view field)>& value);

// A text a coded column's cells show, with the condition that finds the rows showing it.
struct ShownCode {
  QString text;
  FilterNode condition;
};
using ShownCodes = std::function<std::vector<ShownCode>()>;

// The rows whose coded value shows the typed text: those showing exactly that text (any case),
// else those whose text holds it; none when no text does.
std::optional<FilterNode> ShownCodeCondition(const std::vector<ShownCode>& codes, const QString& text);

// A LIKE pattern of the texts holding `text` anywhere; its "%", "_" and backslashes match only themselves.
std::string ContainingPattern(std::string_view text);

// The grid's sort columns in sort order.
struct SortColumn {
  std::string field;
  bool descending = false;
};
// Each column's field followed by " ASC " or " DESC ", joined by ", "; empty without columns.
std::string OrderByText(const std::vector<SortColumn>& columns);

// The sort columns an order text names ("DateOpened Desc, Subject"), the direction read without
// regard to case; a part naming no field is passed over.
std::vector<SortColumn> SortColumnsOfOrder(const std::string& order);
// The order of a grouped grid: its group columns first, then its sort columns that group nothing.
std::vector<SortColumn> GroupedOrder(const std::vector<SortColumn>& groups, const std::vector<SortColumn>& sort);

// A click on a column header: alone it sorts by that column (turning it round when it already
// sorts alone); `add` (a click with Ctrl) appends it, or turns it round where it is.
void ToggleSortColumn(std::vector<SortColumn>& columns, const std::string& field, bool add);

}  // namespace vex::client
