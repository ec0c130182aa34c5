/*
 * Turns a data view into SQL text plus a list of bound parameter values. Build picks the FROM
 * part, either a dictionary table with checked column names or the template's own SELECT wrapped
 * as a sub-query. Where then walks the criteria in order; Condition turns each field criterion
 * into a comparison, and Param appends its checked value and returns its placeholder. The master
 * link is added last as one more parameter, followed by ORDER BY. Each placeholder is numbered by
 * the parameter count when it is added, so the order of Param calls fixes every $n.
 */
#include "platform/report/query_builder.h"

#include <algorithm>
#include <cctype>

#include "platform/report/link_value.h"
#include "vex/lib/date_format.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::report {

namespace {

[[noreturn]] void Fail(const DataView& view, const std::string& what) {
  throw TemplateError("Report template: data view " + view.name + ": " + what);
}

bool IsIdentifier(std::string_view name) {
  // A name has at most 63 characters, only letters, digits and underscores, and no leading digit:
  // "order_2" passes, while "2nd" and "a-b" fail. Names that pass go into the statement unquoted.
  if (name.empty() || name.size() > 63 || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

const std::string& Identifier(const DataView& view, const std::string& name) {
  if (!IsIdentifier(name)) Fail(view, lib::Quoted(name) + " is not a plain column or table name");
  return name;
}

// The codes listed here are compared as text by LIKE and the blank tests; any other code is cast
// to text there.
bool IsTextType(CriterionDataType type) { return type == 9 || type == 10 || type == 11 || type == 14 || type > 17; }

// A Boolean goes untyped, so that the column's own type reads it: a bit kept as a small integer
// compares as one, a boolean column as a boolean.
std::string_view Cast(CriterionDataType type) {
  // Code 0 is bound untyped (see above), and any code without a case here is cast to text.
  switch (type) {
    case 0: return "";
    case 1: return "::date";
    case 2: return "::time";
    case 3: return "::timestamp";
    case 4: case 12: case 17: return "::bigint";
    case 5: case 6: case 7: return "::double precision";
    case 8: return "::numeric";
    default: return "::text";
  }
}

// The value as the statement's cast reads it, checked here so that a bad value is the
// caller's clear error rather than the server's.
std::string CheckedValue(const DataView& view, const Criterion& c, std::string_view raw) {
  // The value is trimmed before it is checked, and the normalised form is what gets bound.
  std::string value(lib::Trim(raw));
  auto bad = [&] {
    return TemplateError("Report template: data view " + view.name + ": the value " + lib::Quoted(value) + " of " + c.field +
                         " does not read as its type");
  };
  switch (c.data_type) {
    case 0: {
      std::string lower = value;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
      // "1" and "0" read as a boolean and as every integer type.
      if (lower == "true" || lower == "1" || lower == "t") return "1";
      if (lower == "false" || lower == "0" || lower == "f") return "0";
      throw bad();
    }
    case 1:
    case 3: {
      // With code 3, a value longer than 10 characters must carry a time to the minute. A date
      // alone has exactly 10 characters and a date with a time exactly 16, as the two patterns
      // give; any other length fails.
      bool with_time = c.data_type == 3 && value.size() > 10;
      auto pattern = with_time ? "yyyy-mm-dd hh:nn" : "yyyy-mm-dd";
      try {
        // Formatting the parsed value back gives the normalised text; a parse failure raises
        // ConversionError and ends in the same error.
        if (value.size() == (with_time ? 16u : 10u))
          return lib::FormatDateTime(pattern, lib::ParseDateTimeByFormat(value, pattern));
      } catch (const lib::ConversionError&) {
      }
      throw bad();
    }
    case 4: case 12: case 17: {
      // An optional leading minus, then at least one digit, and at most 19 characters counting the
      // minus: "-42" passes, while "", "-" and "4.0" fail.
      std::size_t start = !value.empty() && value[0] == '-' ? 1 : 0;
      if (value.size() == start || value.size() > 19 ||
          !std::all_of(value.begin() + static_cast<long>(start), value.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        throw bad();
      return value;
    }
    case 5: case 6: case 7: case 8: {
      try {
        std::size_t used = 0;
        (void)std::stod(value, &used);
        // stod must consume the whole text: "12.5" passes, but "12.5x" stops after 4 characters
        // and fails. No number at all, or one out of range, throws a logic_error that is caught
        // here.
        if (used == value.size()) return value;
      } catch (const std::logic_error&) {
      }
      throw bad();
    }
    default:
      // Any other code is bound as given, untrimmed and unchecked.
      return std::string(raw);
  }
}

// A date, or a date-time criterion given a date alone, stands for the whole day: against a
// date-time column its upper bound is the start of the next day.
bool IsWholeDay(const Criterion& c, std::string_view raw) {
  return c.data_type == 1 || (c.data_type == 3 && lib::Trim(raw).size() == 10);
}

std::string NextDay(const Criterion& c, const std::string& param) {
  // A date adds whole days and a date-time adds an interval: "($2::date + 1)" or "($2::timestamp +
  // interval '1 day')".
  return "(" + param + (c.data_type == 1 ? " + 1)" : " + interval '1 day')");
}

std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    // Every comma splits, with no quoting: "a,b," gives "a", "b" and an empty last part, and an
    // empty text gives one empty part.
    auto comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parts;
}

class Builder {
 public:
  explicit Builder(const DataView& view) : view_(view) {}

  // The value is checked and added before the placeholder is formed, so the third value added
  // becomes "$3" followed by its cast.
  std::string Param(const Criterion& c, std::string_view raw) {
    query_.params.emplace_back(CheckedValue(view_, c, raw));
    return "$" + std::to_string(query_.params.size()) + std::string(Cast(c.data_type));
  }

  std::string Condition(const Criterion& c) {
    // A show-all criterion becomes TRUE, so it still holds its place between AND and OR.
    if (c.show_all) return "TRUE";
    const std::string& column = Identifier(view_, c.field);
    using enum CriterionOperator;
    // Indexed by the operator's numeric value, so kEqual through kGreaterOrEqual must run in this
    // order.
    static constexpr std::string_view kCompare[] = {" = ", " <> ", " < ", " <= ", " > ", " >= "};
    switch (c.op) {
      case kEqual: case kNotEqual: {
        // A whole-day equality becomes a half-open range over the day, for example "col >=
        // $1::timestamp AND col < ($1::timestamp + interval '1 day')"; one parameter serves both
        // bounds.
        if (!IsWholeDay(c, c.value)) break;
        std::string day = Param(c, c.value);
        return std::string(c.op == kEqual ? "" : "NOT ") + "(" + column + " >= " + day + " AND " + column + " < " +
               NextDay(c, day) + ")";
      }
      case kLessOrEqual:
        // On a whole day, "<=" means before the next day starts and ">" means from the next day
        // on, so any time within the day counts as that day.
        if (IsWholeDay(c, c.value)) return column + " < " + NextDay(c, Param(c, c.value));
        break;
      case kGreater:
        if (IsWholeDay(c, c.value)) return column + " >= " + NextDay(c, Param(c, c.value));
        break;
      // "<" and ">=" against a whole day already mean its start, so the plain comparison is right.
      case kLess: case kGreaterOrEqual:
        break;
      case kLike:
      case kNotLike: {
        // Without regard to case, as the lists' filters match.
        query_.params.emplace_back(c.value);
        return column + (IsTextType(c.data_type) ? "" : "::text") + (c.op == kLike ? " ILIKE $" : " NOT ILIKE $") +
               std::to_string(query_.params.size());
      }
      case kBetween:
      case kNotBetween: {
        auto parts = SplitList(c.value);
        // A value with no comma, or with more than one, is refused.
        if (parts.size() != 2) Fail(view_, "a between criterion of " + c.field + " needs two values, \"low,high\"");
        std::string low = Param(c, parts[0]);
        std::string high = Param(c, parts[1]);
        // Only the high value decides the whole-day form; the low bound is the start of its day
        // either way.
        if (IsWholeDay(c, parts[1]))
          return std::string(c.op == kBetween ? "" : "NOT ") + "(" + column + " >= " + low + " AND " + column + " < " +
                 NextDay(c, high) + ")";
        return column + (c.op == kBetween ? " BETWEEN " : " NOT BETWEEN ") + low + " AND " + high;
      }
      case kInList:
      case kNotInList: {
        std::string list;
        // Each listed value is its own parameter: for a criterion cast to bigint, "1,2,3" becomes
        // "IN ($1::bigint, $2::bigint, $3::bigint)".
        for (std::string_view part : SplitList(c.value)) list += (list.empty() ? "" : ", ") + Param(c, part);
        return column + (c.op == kInList ? " IN (" : " NOT IN (") + list + ")";
      }
      case kBlank:
        // For text codes an empty string counts as blank, as well as NULL.
        return IsTextType(c.data_type) ? "(" + column + " IS NULL OR " + column + "::text = '')" : column + " IS NULL";
      case kNotBlank:
        return IsTextType(c.data_type) ? "(" + column + " IS NOT NULL AND " + column + "::text <> '')"
                                       : column + " IS NOT NULL";
    }
    // Reached by the plain comparisons, and by whole-day operators whose value is not a whole day.
    if (static_cast<int>(c.op) > static_cast<int>(kGreaterOrEqual)) Fail(view_, "unknown operator");
    return column + std::string(kCompare[static_cast<int>(c.op)]) + Param(c, c.value);
  }

  // Field criteria in a row are joined with AND unless an OR stands between them.
  std::string Where() {
    std::string where;
    bool operand_before = false;
    int depth = 0;
    // A criterion, NOT or "(" that follows a finished operand gets an AND before it, so "a b"
    // reads as "a AND b" while "a OR b" keeps its OR.
    auto join = [&] {
      if (operand_before) where += " AND ";
    };
    for (const Criterion& c : view_.criteria) {
      switch (c.kind) {
        case CriterionKind::kField:
          join();
          where += Condition(c);
          operand_before = true;
          break;
        case CriterionKind::kOr:
          // OR, NOT and "(" clear operand_before, so each needs an operand after it.
          if (!operand_before) Fail(view_, "OR without a criterion before it");
          where += " OR ";
          operand_before = false;
          break;
        case CriterionKind::kNot:
          join();
          where += "NOT ";
          operand_before = false;
          break;
        case CriterionKind::kOpen:
          join();
          where += "(";
          ++depth;
          operand_before = false;
          break;
        case CriterionKind::kClose:
          // A ")" needs an open parenthesis and a finished operand before it, so "()" and "(a OR)"
          // fail.
          if (depth == 0 || !operand_before) Fail(view_, "unbalanced parentheses in the criteria");
          where += ")";
          --depth;
          break;
      }
    }
    // An empty list gives no WHERE at all; a list ending in OR, NOT or an open parenthesis fails.
    if (depth != 0 || (!where.empty() && !operand_before)) Fail(view_, "the criteria end unfinished");
    return where;
  }

  BuiltQuery Build(TableList tables, const Cell& link_value, ValueKind link_kind) {
    std::string from;
    if (!view_.table.empty()) {
      // The statement uses the name as the dictionary spells it, not the template's spelling; a
      // name outside the list fails before any SQL is formed.
      auto known = std::find_if(tables.begin(), tables.end(), [&](std::string_view t) { return lib::SameText(t, view_.table); });
      if (known == tables.end()) Fail(view_, lib::Quoted(view_.table) + " is not a table of the dictionary");
      std::string columns;
      for (const std::string& f : view_.fields) columns += (columns.empty() ? "" : ", ") + Identifier(view_, f);
      // With no fields listed, every column is read.
      query_.sql = "SELECT " + (columns.empty() ? std::string("*") : columns) + " FROM " + std::string(*known);
    } else {
      // Only one SELECT or WITH statement is wrapped, and a single trailing semicolon is dropped
      // so the sub-query parses.
      if (!IsSingleSelect(view_.sql)) Fail(view_, "the statement must be one SELECT");
      std::string_view body = lib::Trim(view_.sql);
      if (body.ends_with(';')) body.remove_suffix(1);
      // The newline before the closing parenthesis keeps a trailing "--" comment in the body from
      // swallowing it.
      query_.sql = "SELECT * FROM (" + std::string(body) + "\n) AS view_rows";
    }
    std::string where = Where();
    // The criteria are parenthesised before the link is added, so an OR among them cannot escape
    // it: "a OR b" becomes "(a OR b) AND link = $3".
    if (!view_.link.detail_field.empty()) {
      // Bound after every criterion value, so the link always takes the last placeholder number.
      query_.params.push_back(LinkValue(link_value, link_kind));
      // Compared as the column's own type (the value is bound untyped), so that an index on it serves:
      // a sub-report reads its master row's rows, not the whole view once a row. An integer is bound
      // as a bigint, which compares with every integer column and its index whatever its width.
      std::string link = Identifier(view_, view_.link.detail_field) + " = $" + std::to_string(query_.params.size()) +
                         (link_kind == ValueKind::kInteger ? "::bigint" : "");
      where = where.empty() ? link : "(" + where + ") AND " + link;
    }
    if (!where.empty()) query_.sql += " WHERE " + where;
    std::string order;
    // Sort columns pass the same identifier check, and descend only when flagged.
    for (const OrderBy& o : view_.order_by)
      order += (order.empty() ? "" : ", ") + Identifier(view_, o.field) + (o.descending ? " DESC" : "");
    if (!order.empty()) query_.sql += " ORDER BY " + order;
    // query_ is moved out, so each Builder builds once.
    return std::move(query_);
  }

 private:
  const DataView& view_;
  BuiltQuery query_;
};

}  // namespace

bool IsSingleSelect(std::string_view sql) {
  std::size_t i = 0;
  std::size_t statement_end = std::string_view::npos;
  while (i < sql.size()) {
    char c = sql[i];
    // A quoted literal or quoted name is skipped to its closing quote. A doubled quote reads as a
    // close followed by a reopen, which ends in the same place. An unclosed quote is refused.
    if (c == '\'' || c == '"') {
      auto close = sql.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      i = close + 1;
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      auto eol = sql.find('\n', i);
      i = eol == std::string_view::npos ? sql.size() : eol + 1;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      auto close = sql.find("*/", i + 2);
      if (close == std::string_view::npos) return false;
      i = close + 2;
    } else if (c == '$') {
      return false;  // dollar quoting is for function bodies, never a report's query
    } else {
      // One ";" is allowed, with only whitespace or comments after it: "SELECT 1;" passes, but
      // "SELECT 1; SELECT 2" and "SELECT 1;;" fail.
      if (c == ';') {
        if (statement_end != std::string_view::npos) return false;
        statement_end = i;
      } else if (statement_end != std::string_view::npos && !std::isspace(static_cast<unsigned char>(c))) {
        return false;
      }
      ++i;
    }
  }
  // The first word, letters only and upper-cased, must be SELECT or WITH; a leading comment or
  // parenthesis makes the word empty and fails.
  std::string_view head = lib::Trim(sql);
  std::string first;
  for (char c : head) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    first.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return first == "SELECT" || first == "WITH";
}

BuiltQuery BuildQuery(const DataView& view, TableList tables, const Cell& link_value, ValueKind link_kind) {
  // A fresh Builder per call, since Build moves its query out.
  return Builder(view).Build(tables, link_value, link_kind);
}

}  // namespace vex::report
