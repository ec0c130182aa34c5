/*
 * Turns a tree of filter criteria into a SQL condition. BuildCriteriaWhere passes the list to
 * CriteriaListToSQL, which joins the items with the list's operator and recurses into nested
 * lists. Each leaf goes through CriteriaItemToSQL, which chooses comparison, range, membership or
 * relative-date SQL by the item's operator kind. Field names and the alias must be plain
 * identifiers, and each value must pass FormatCriteriaValue, which admits only NULL, number
 * literals, quoted strings and the client's converted date form. CheckCriteriaFields is a separate
 * pass that rejects fields the caller does not know.
 */
#include "vex/data/filter_sql.h"

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/data/timestamp.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

// Reads a run of digits at pos; false when there is none.
bool Digits(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos > start;
}

// Accepts an optional minus, digits, an optional fraction and an optional exponent, then the end.
// "-12", "3.5" and "1e-3" pass, while ".5", "5.", "+1" and "1e" fail, because each part that
// starts must have digits.
bool IsNumberLiteral(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && text[pos] == '-') ++pos;
  if (!Digits(text, pos)) return false;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    if (!Digits(text, pos)) return false;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (!Digits(text, pos)) return false;
  }
  return pos == text.size();
}

// A quoted string whose inner quotes are all doubled, so it ends only at its last character.
bool IsStringLiteral(std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
  // A quote inside must be doubled, and the second quote of the pair may not be the closing one:
  // "'it''s'" passes, while "'''" and "'a'b'" fail. "''" has no inner characters and passes.
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '\0') return false;
    if (text[i] == '\'') {
      if (i + 2 >= text.size() || text[i + 1] != '\'') return false;
      ++i;
    }
  }
  return true;
}

// Skips blanks, then expects `word` (any case); advances past it.
bool Expect(std::string_view text, std::size_t& pos, std::string_view word) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (!EqualsIgnoringCase(text.substr(pos, word.size()), word)) return false;
  pos += word.size();
  return true;
}

// "yyyy-mm-dd hh:nn:ss" with every part a valid calendar value.
bool IsDateTimeText(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kShape[i] == 'd' ? !IsDigit(text[i]) : text[i] != kShape[i]) return false;
  }
  // The shape test runs first, so ParseTimestamp only ever sees fixed-width digits; its DataError
  // for an impossible date, such as month 13, becomes false.
  try {
    ParseTimestamp(text);  // checks the calendar
  } catch (const DataError&) {
    return false;
  }
  return true;
}

// The client's date form; answers the PostgreSQL literal, or empty when the text is not one.
std::string ConvertedDateLiteral(std::string_view text) {
  std::size_t pos = 0;
  if (!Expect(text, pos, "CONVERT") || !Expect(text, pos, "(") || !Expect(text, pos, "DATETIME") ||
      !Expect(text, pos, ",") || !Expect(text, pos, "'")) {
    return {};
  }
  // The date starts right after the quote with no blanks skipped and must be exactly 19
  // characters. Blanks are allowed only between the other tokens, and the result keeps the same 19
  // characters inside TIMESTAMP '…'.
  const std::string_view date = text.substr(pos, 19);
  pos += date.size();
  if (!IsDateTimeText(date) || !Expect(text, pos, "'") || !Expect(text, pos, ",") ||
      !Expect(text, pos, "120") || !Expect(text, pos, ")") || pos != text.size()) {
    return {};
  }
  return "TIMESTAMP '" + std::string(date) + "'";
}

std::string ValueLiteral(const FilterField& field) {
  // A null field writes NULL without checking its value text.
  return field.is_null ? "NULL" : FormatCriteriaValue(field.value);
}

const FilterField& ValueAt(const FilterCriteriaItem& item, std::size_t index) {
  if (index >= item.values.size()) {
    throw FilterError("The filter on " + lib::Quoted(item.field_name) + " needs " + std::to_string(index + 1) +
                      " value(s)");
  }
  return item.values[index];
}

std::string Column(const FilterCriteriaItem& item, std::string_view alias) {
  // Both names are spliced into the SQL unquoted, hence the identifier checks.
  if (!IsPlainIdentifier(item.field_name)) {
    throw FilterError("Invalid filter field name " + lib::Quoted(item.field_name));
  }
  if (!IsPlainIdentifier(alias)) throw FilterError("Invalid table alias " + lib::Quoted(alias));
  return std::string(alias) + "." + item.field_name;
}

// Where each unit's span `offset` units from now begins.
std::string UnitStart(DateUnit unit, int offset) {
  // n serves days, months and years; weeks scale the offset to days instead, so last week adds
  // interval '-7 day' to this week's Sunday.
  const std::string n = std::to_string(offset);
  switch (unit) {
    case DateUnit::kDay: return "date_trunc('day', LOCALTIMESTAMP) + interval '" + n + " day'";
    case DateUnit::kWeek:
      // date_trunc's weeks begin on Monday; shifting by a day makes them begin on Sunday.
      return "date_trunc('week', LOCALTIMESTAMP + interval '1 day') - interval '1 day' + interval '" +
             std::to_string(7 * offset) + " day'";
    case DateUnit::kMonth: return "date_trunc('month', LOCALTIMESTAMP) + interval '" + n + " month'";
    case DateUnit::kYear: return "date_trunc('year', LOCALTIMESTAMP) + interval '" + n + " year'";
  }
  return {};
}

// Only the remainder by 128 selects the operator: 130 acts as 2 (<), and a negative kind stays
// negative and matches none.
int OperatorKind(const FilterCriteriaItem& item) { return item.operator_kind % 128; }

}  // namespace

std::string FormatCriteriaValue(std::string_view value) {
  const std::string_view text = TrimBlanks(value);
  if (EqualsIgnoringCase(text, "NULL") || IsNumberLiteral(text) || IsStringLiteral(text)) {
    return std::string(text);
  }
  if (std::string date = ConvertedDateLiteral(text); !date.empty()) return date;
  throw FilterError("Invalid filter value " + lib::Quoted(value));
}

std::string OperatorToSQL(const FilterCriteriaItem& item) {
  // Patterns match without regard to case, as a technician types them.
  static const char* const kTexts[] = {"=", "<>", "<", "<=", ">", ">=", "ILIKE", "NOT ILIKE",
                                       "BETWEEN", "NOT BETWEEN", "IN", "NOT IN"};
  const int kind = OperatorKind(item);
  // Only the first value's null flag counts. Against NULL, = and <> become IS and IS NOT, since a
  // comparison with NULL is never true. A kind outside 0 to 11 gives the empty string.
  const bool null_value = !item.values.empty() && item.values.front().is_null;
  if (kind == 0 && null_value) return "IS";
  if (kind == 1 && null_value) return "IS NOT";
  return kind >= 0 && kind < 12 ? kTexts[kind] : "";
}

std::string RelativeDateSQL(const FilterCriteriaItem& item, DateUnit unit, int offset,
                            std::string_view alias) {
  // The range is half-open, from the start of the unit at offset to the start of the next one.
  // Today (day, 0) keeps times from today's midnight up to, but not including, tomorrow's
  // midnight.
  const std::string column = Column(item, alias);
  return "( " + column + " >= " + UnitStart(unit, offset) + " AND " + column + " < " +
         UnitStart(unit, offset + 1) + " )";
}

std::string CriteriaItemToSQL(const FilterCriteriaItem& item, std::string_view alias) {
  struct Relative {
    DateUnit unit;
    int offset;
  };
  // Kinds 12 to 23: yesterday, today, tomorrow, last week, last month, last year, this week,
  // this month, this year, next week, next month, next year.
  static constexpr Relative kRelative[] = {
      {DateUnit::kDay, -1},  {DateUnit::kDay, 0},   {DateUnit::kDay, 1},  {DateUnit::kWeek, -1},
      {DateUnit::kMonth, -1}, {DateUnit::kYear, -1}, {DateUnit::kWeek, 0}, {DateUnit::kMonth, 0},
      {DateUnit::kYear, 0},  {DateUnit::kWeek, 1},  {DateUnit::kMonth, 1}, {DateUnit::kYear, 1}};
  const int kind = OperatorKind(item);
  const std::string column = Column(item, alias);
  if (kind >= 0 && kind < 8) {
    return column + " " + OperatorToSQL(item) + " " + ValueLiteral(ValueAt(item, 0));
  }
  if (kind == 8 || kind == 9) {
    const std::string low = ValueLiteral(ValueAt(item, 0));
    const std::string high = ValueLiteral(ValueAt(item, 1));
    // In parentheses, so that a list operator's NOT takes the whole range.
    return kind == 8 ? "( " + column + " >= " + low + " AND " + column + " <= " + high + " )"
                     : "( " + column + " < " + low + " OR " + column + " > " + high + " )";
  }
  // At least one value is needed. Values a and b give column IN (a, b), and a null value writes
  // NULL in the list.
  if (kind == 10 || kind == 11) {
    std::string values = ValueLiteral(ValueAt(item, 0));
    for (std::size_t i = 1; i < item.values.size(); ++i) values += ", " + ValueLiteral(item.values[i]);
    return column + " " + OperatorToSQL(item) + " (" + values + ")";
  }
  if (kind >= 12 && kind <= 23) {
    return RelativeDateSQL(item, kRelative[kind - 12].unit, kRelative[kind - 12].offset, alias);
  }
  // The message shows operator_kind as given, before the remainder by 128.
  throw FilterError("Invalid filter operator kind " + std::to_string(item.operator_kind));
}

std::string ListOperatorToSQL(std::int32_t list_operator) {
  switch (list_operator) {
    case 0: return " AND ";
    case 1: return " OR ";
    case 2: return " AND NOT ";
    case 3: return " OR NOT ";
  }
  throw FilterError("Invalid filter list operator " + std::to_string(list_operator));
}

std::string CriteriaListToSQL(const FilterCriteriaList& list, std::string_view alias) {
  // An empty nested list throws, while BuildCriteriaWhere treats an empty top-level list as no
  // filter.
  if (list.items.empty()) throw FilterError("A nested filter list has no items");
  // The separator is resolved before any item, so a bad list operator throws first. It goes only
  // between items, so with AND NOT the first item is not negated: a AND NOT b AND NOT c.
  const std::string separator = ListOperatorToSQL(list.list_operator);
  std::string sql = " ( ";
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const FilterCriteriaItem& item = list.items[i];
    if (i > 0) sql += separator;
    sql += item.is_list ? CriteriaListToSQL(item.list_items, alias) : CriteriaItemToSQL(item, alias);
  }
  return sql + " ) ";
}

void CheckCriteriaFields(const FilterCriteriaList& list, const std::function<bool(std::string_view)>& known) {
  for (const FilterCriteriaItem& item : list.items) {
    if (item.is_list) {
      CheckCriteriaFields(item.list_items, known);
    } else if (!known(item.field_name)) {
      throw FilterError("The list has no field " + lib::Quoted(item.field_name) + " to filter on");
    }
  }
}

std::string BuildCriteriaWhere(const FilterCriteriaList* list, std::string_view alias, bool with_and) {
  // A null or empty list adds nothing; with_and prefixes AND so that the result can follow an
  // existing condition.
  if (list == nullptr || list->items.empty()) return {};
  return (with_and ? " AND " : "") + CriteriaListToSQL(*list, alias);
}

}  // namespace vex::data
