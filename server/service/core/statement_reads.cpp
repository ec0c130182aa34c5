#include "server/service/core/statement_reads.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "vex/data/errors.h"
#include "vex/data/sql_scanner.h"
#include "vex/data/transaction.h"

namespace vex::service {
namespace {

// How EXPLAIN writes the SQL value functions; whatever they give changes without a write.
constexpr std::array<std::string_view, 12> kSessionValues = {
    "CURRENT_DATE",   "CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIME", "LOCALTIMESTAMP", "CURRENT_USER",
    "CURRENT_ROLE",   "SESSION_USER", "SYSTEM_USER",       "USER",      "CURRENT_CATALOG", "CURRENT_SCHEMA"};

// Built-in functions that are only stable, not immutable, yet depend on nothing but their
// arguments and the session's date, time-zone and locale settings: conversions and formats.
// Every other stable one (now, age, current_setting, the catalog's readers) may answer
// differently without a write.
constexpr std::array<std::string_view, 15> kStableConversions = {
    "date",    "time",    "timetz",    "timestamp", "timestamptz", "date_part", "extract", "date_trunc",
    "to_char", "to_date", "to_number", "to_timestamp", "concat",   "concat_ws", "format"};

constexpr std::array<std::string_view, 4> kRelativeTimes = {"now", "today", "tomorrow", "yesterday"};

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The words of an expression as EXPLAIN wrote it: every name right before a "(" (a call, or a
// type's modifier such as varchar(10), which the catalog then does not know as a function) and
// the SQL value functions.
void ReadExpression(std::string_view text, PlanReads& reads) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsNameChar(text[i]) && (i == 0 || !IsNameChar(text[i - 1]))) {
      std::size_t end = i;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      const std::string_view word = text.substr(i, end - i);
      if (std::find(kSessionValues.begin(), kSessionValues.end(), word) != kSessionValues.end()) {
        reads.session_values = true;
      }
      if (end < text.size() && text[end] == '(' && !Contains(reads.functions, word)) {
        reads.functions.emplace_back(word);
      }
      i = end - 1;
    } else if (text[i] == '\'') {
      // A literal, where a quote is doubled: nothing in it is called.
      std::size_t close = text.find('\'', i + 1);
      while (close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == '\'') {
        close = text.find('\'', close + 2);
      }
      if (close == std::string_view::npos) {
        reads.readable = false;
        return;
      }
      i = close;
    } else if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        reads.readable = false;
        return;
      }
      const std::string name(text.substr(i + 1, close - i - 1));
      if (close + 1 < text.size() && text[close + 1] == '(' && !Contains(reads.functions, name)) {
        reads.functions.push_back(name);
      }
      i = close;
    }
  }
}

// A JSON string from the quote at `at`; `at` ends after the closing quote. Escapes other than
// \" and \\ do not occur in names and identifiers; they keep their letter.
std::string JsonString(std::string_view json, std::size_t& at) {
  std::string text;
  for (++at; at < json.size() && json[at] != '"'; ++at) {
    if (json[at] == '\\' && at + 1 < json.size()) ++at;
    text += json[at];
  }
  ++at;
  return text;
}

std::string SelectedTypes(const std::vector<data::Value>& values) {
  std::string types;
  for (const data::Value& value : values) {
    if (!types.empty()) types += ", ";
    // The types that the connection binds the values with, so that the probe plans as the call does.
    if (value.Holds<std::int32_t>()) types += "int4";
    else if (value.Holds<std::int64_t>()) types += "int8";
    else if (value.Holds<double>()) types += "numeric";
    else if (value.Holds<lib::DateTime>()) types += "timestamp";
    else if (value.Holds<data::Blob>()) types += "bytea";
    else types += "unknown";
  }
  return types;
}

// The statement's generic plan: the parameters stay parameters, so that no value folds a
// condition to a constant and drops a table the statement reads with other values.
std::string GenericPlan(data::Connection& db, const data::ParsedSql& sql, const std::vector<data::Value>& values) {
  constexpr std::string_view kProbe = "vex_statement_reads";
  const std::string types = SelectedTypes(values);
  db.ExecuteBatch("PREPARE " + std::string(kProbe) + (types.empty() ? "" : " (" + types + ")") + " AS " + sql.text);
  struct Deallocate {
    data::Connection& db;
    ~Deallocate() {
      try {
        if (!db.IsBroken()) db.ExecuteBatch("DEALLOCATE vex_statement_reads");
      } catch (const data::DatabaseError&) {
        // The session is gone, and the prepared statement with it.
      }
    }
  } deallocate{db};
  std::string nulls;
  for (std::size_t i = 0; i < values.size(); ++i) nulls += i == 0 ? "NULL" : ", NULL";
  const data::Transaction transaction(db);
  db.ExecuteBatch("SET LOCAL plan_cache_mode = force_generic_plan");
  const std::string execute = "EXECUTE " + std::string(kProbe) + (nulls.empty() ? "" : "(" + nulls + ")");
  return std::string(db.Execute("EXPLAIN (VERBOSE, FORMAT JSON) " + execute).Text(0, 0));
}

// How many of the relations keep no generation (a trigger that fires for every write, also under
// session_replication_role = replica), and how many catalog entries the called names have that
// are not plain built-in functions, in one statement.
const std::string kUnsafeReads =
    "SELECT (SELECT count(*) FROM unnest($1::text[], $2::text[]) AS r(nsp, rel) WHERE NOT EXISTS ("
    "SELECT 1 FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = r.nsp AND c.relname = r.rel AND t.tgenabled = 'A' AND " + std::string(kGenerationTrigger) +
    ")), (SELECT count(*) FROM pg_proc p WHERE p.proname = ANY($3::text[]) "
    "AND (p.pronamespace <> 'pg_catalog'::regnamespace OR p.provolatile = 'v' "
    "OR (p.provolatile = 's' AND p.proname <> ALL($4::text[]))))";

}  // namespace

PlanReads ReadPlan(std::string_view json) {
  PlanReads reads;
  std::string key;
  for (std::size_t at = 0; at < json.size();) {
    if (json[at] != '"') {
      ++at;
      continue;
    }
    std::string text = JsonString(json, at);
    while (at < json.size() && std::isspace(static_cast<unsigned char>(json[at])) != 0) ++at;
    if (at < json.size() && json[at] == ':') {
      key = std::move(text);
      continue;
    }
    if (key == "Relation Name") {
      reads.relations.emplace_back("", std::move(text));
    } else if (key == "Schema") {
      // VERBOSE writes a relation's schema right after its name.
      if (reads.relations.empty() || !reads.relations.back().first.empty()) reads.readable = false;
      else reads.relations.back().first = std::move(text);
    } else {
      ReadExpression(text, reads);
    }
  }
  for (const auto& [schema, name] : reads.relations) {
    if (schema.empty()) reads.readable = false;
  }
  return reads;
}

bool NamesRelativeTime(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (std::isalpha(static_cast<unsigned char>(text[i])) == 0) {
      ++i;
      continue;
    }
    std::string word;
    for (; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) != 0; ++i) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    if (std::find(kRelativeTimes.begin(), kRelativeTimes.end(), word) != kRelativeTimes.end()) return true;
  }
  return false;
}

std::string TextArray(const std::vector<std::string>& names) {
  std::string array = "{";
  for (const std::string& name : names) {
    if (array.size() > 1) array += ',';
    array += '"';
    for (char c : name) {
      if (c == '"' || c == '\\') array += '\\';
      array += c;
    }
    array += '"';
  }
  return array + "}";
}

std::optional<std::vector<std::string>> GenerationTables(data::Connection& db, const data::ParsedSql& sql,
                                                         const std::vector<data::Value>& values) {
  for (const data::SqlSegment& segment : data::ScanSql(sql.text)) {
    const bool literal =
        segment.kind == data::SqlSegmentKind::kStringLiteral || segment.kind == data::SqlSegmentKind::kDollarBody;
    if (literal && NamesRelativeTime(segment.text)) return std::nullopt;
  }
  std::string plan;
  try {
    plan = GenericPlan(db, sql, values);
  } catch (const data::DatabaseError&) {
    // A statement PostgreSQL cannot plan without its values (a parameter of no known type) is
    // counted every time; the call itself reports whatever is wrong with it.
    return std::nullopt;
  }
  const PlanReads reads = ReadPlan(plan);
  if (!reads.readable || reads.session_values) return std::nullopt;
  std::vector<std::string> schemas, names, tables;
  for (const auto& [schema, name] : reads.relations) {
    schemas.push_back(schema);
    names.push_back(name);
    // The generation is kept by table name alone: tables of one name in two schemas share it.
    if (!Contains(tables, name)) tables.push_back(name);
  }
  const std::vector<std::string> stable(kStableConversions.begin(), kStableConversions.end());
  const data::QueryResult unsafe = db.Execute(
      kUnsafeReads, {TextArray(schemas), TextArray(names), TextArray(reads.functions), TextArray(stable)});
  if (unsafe.Text(0, 0) != "0" || unsafe.Text(0, 1) != "0") return std::nullopt;
  std::sort(tables.begin(), tables.end());
  return tables;
}

}  // namespace vex::service
