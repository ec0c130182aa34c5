// What a statement reads, asked of PostgreSQL: the tables whose write generations tell whether
// its result still holds, or none when its result may change without a write to a table (it
// names the time or the session, calls a function that is not a plain built-in one, or reads a
// table whose generation trigger does not always fire). The planner expands the views; a
// generic plan keeps the parameters' values out of the answer, so one answer serves every call
// of the statement.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vex/data/connection.h"
#include "vex/data/named_params.h"

namespace vex::service {

// What a plan of EXPLAIN (VERBOSE, FORMAT JSON) shows.
struct PlanReads {
  std::vector<std::pair<std::string, std::string>> relations;  // schema and name, as planned
  std::vector<std::string> functions;                          // the names of what is called
  bool session_values = false;  // CURRENT_DATE, LOCALTIMESTAMP, CURRENT_USER and their kind
  bool readable = true;         // false: a relation or an expression the reading could not make out
};

PlanReads ReadPlan(std::string_view explain_json);

// Whether a string literal of the statement is one PostgreSQL reads as a moment relative to
// now ('now', 'today', 'tomorrow', 'yesterday').
bool NamesRelativeTime(std::string_view sql);

// The names of the tables that `sql`, bound to `values`, reads, or none when a count of it can
// only be trusted by counting again. Needs a connection outside a transaction.
std::optional<std::vector<std::string>> GenerationTables(data::Connection& db, const data::ParsedSql& sql,
                                                         const std::vector<data::Value>& values);

// The names as a PostgreSQL text array literal, for a parameter cast to text[].
std::string TextArray(const std::vector<std::string>& names);

// A condition on `t`, a row of pg_trigger: the trigger that bumps its table's generation after
// every write (a statement trigger of inserts, updates, deletes and truncates, without condition
// or column list), however it is enabled.
inline constexpr std::string_view kGenerationTrigger =
    "t.tgfoid = to_regproc('qmtablegenerations_bump') AND t.tgtype & 127 = 60 AND t.tgqual IS NULL "
    "AND cardinality(t.tgattr::int2[]) = 0";

}  // namespace vex::service
