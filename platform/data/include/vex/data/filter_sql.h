// A client's grid filter as a WHERE fragment on a table alias. The values arrive already
// written as SQL literals; only the literal forms the client writes are admitted, field names
// must be plain identifiers, and anything else fails before a statement runs (FilterError).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::data {

// The filter as the service contract carries it (TqmField, TqmFilterCriteriaItem,
// TqmFilterCriteriaList), reduced to what the SQL reads.
struct FilterField {
  bool is_null = false;
  std::string value;  // an SQL literal
};

struct FilterCriteriaItem;

struct FilterCriteriaList {
  std::int32_t list_operator = 0;  // 0 AND, 1 OR, 2 AND NOT, 3 OR NOT
  std::vector<FilterCriteriaItem> items;
};

struct FilterCriteriaItem {
  std::string field_name;
  std::int32_t operator_kind = 0;  // taken modulo 128; 0-23, see CriteriaItemToSQL
  std::vector<FilterField> values;
  bool is_list = false;  // the item is the nested list_items
  FilterCriteriaList list_items;
};

// The literal unchanged when it is exactly one of: NULL; a number (-, digits, a fraction and
// an exponent optional); a string in single quotes with inner quotes doubled; the client's date
// form " CONVERT(DATETIME, 'yyyy-mm-dd hh:nn:ss', 120)", which becomes a PostgreSQL
// TIMESTAMP literal. Raises FilterError for anything else.
std::string FormatCriteriaValue(std::string_view value);

// "=", "<>", "<", "<=", ">", ">=", "ILIKE", "NOT ILIKE", "BETWEEN", "NOT BETWEEN", "IN", "NOT IN"
// for kinds 0 to 11 ("IS" and "IS NOT" for 0 and 1 when the first value is null), else empty.
std::string OperatorToSQL(const FilterCriteriaItem& item);

enum class DateUnit { kDay, kWeek, kMonth, kYear };

// The field's date lies `offset` units after the current one, counted in unit boundaries as
// the client's relative filters mean it (weeks begin on Sunday).
std::string RelativeDateSQL(const FilterCriteriaItem& item, DateUnit unit, int offset,
                            std::string_view alias);

std::string CriteriaItemToSQL(const FilterCriteriaItem& item, std::string_view alias);
// " AND ", " OR ", " AND NOT ", " OR NOT "; raises FilterError for other values.
std::string ListOperatorToSQL(std::int32_t list_operator);
// " ( " + items joined by the list operator + " ) "; nested lists in their own parentheses.
std::string CriteriaListToSQL(const FilterCriteriaList& list, std::string_view alias);
// Raises FilterError naming the first field of the list, nested lists included, that `known`
// refuses: a list is filtered only on the fields it shows.
void CheckCriteriaFields(const FilterCriteriaList& list, const std::function<bool(std::string_view)>& known);

// Empty for an absent or empty list; otherwise the list's SQL, after " AND " when with_and.
std::string BuildCriteriaWhere(const FilterCriteriaList* list, std::string_view alias, bool with_and);

}  // namespace vex::data
