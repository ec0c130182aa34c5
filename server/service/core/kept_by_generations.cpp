/*
 * Builds the SQL that stamps the state of a set of tables, and caches values under that stamp in
 * an LRU cache. StateColumn's text is null when the transaction itself wrote one of the tables,
 * and otherwise joins the generation sum and the trigger stamp with a slash. StateOf reads null
 * back as empty, and Keep and FindKept neither store nor return anything under an empty state.
 */
#include "server/service/core/kept_by_generations.h"

#include "server/service/core/statement_reads.h"

namespace vex::service {

std::string TablesGeneration(std::string_view tables_param) {
  return "(SELECT coalesce(sum(Generation), 0) FROM qmTableGenerations WHERE TableName = ANY(CAST(" +
         std::string(tables_param) + " AS text[])))::bigint";
}

std::string GenerationTriggersStamp(std::string_view tables_param) {
  const std::string tables = "CAST(" + std::string(tables_param) + " AS text[])";
  // The CASE has no ELSE. If a named table lacks a matching trigger, or any trigger is not enabled
  // 'A', the stamp is null, and the || in StateColumn nulls the whole state. Ordering by oid makes
  // the same triggers always give the same text.
  return "(SELECT CASE WHEN count(DISTINCT c.relname) = cardinality(" + tables +
         ") AND bool_and(t.tgenabled = 'A') "
         "THEN string_agg(t.oid::text || '.' || t.xmin::text, ',' ORDER BY t.oid) END FROM pg_trigger t "
         "JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relname = ANY(" +
         tables + ") AND " + std::string(kGenerationTrigger) + ")";
}

std::string KeptByGenerations::StateColumn(std::string_view tables_param) {
  // The generation triggers note in a setting local to the transaction each table it wrote.
  return "CASE WHEN NOT EXISTS (SELECT 1 FROM unnest(CAST(" + std::string(tables_param) +
         " AS text[])) w WHERE position('/' || w || '/' IN coalesce(current_setting('vex.generations_bumped', true), "
         "'')) > 0) THEN " +
         TablesGeneration(tables_param) + "::text || '/' || " + GenerationTriggersStamp(tables_param) + " END";
}

std::string KeptByGenerations::StateOf(const data::QueryResult& result, int column) {
  return result.IsNull(0, column) ? std::string() : std::string(result.Text(0, column));
}

void KeptByGenerations::Keep(const std::string& key, const std::string& state, std::shared_ptr<const void> value) {
  if (!state.empty()) kept_.Put(key, {state, std::move(value)});
}

std::shared_ptr<const void> KeptByGenerations::FindKept(const std::string& key, const std::string& state) {
  if (state.empty()) return nullptr;
  std::optional<Kept> kept = kept_.Find(key);
  // A hit needs the same key and an identical state string. A value kept under an older state is
  // answered with null but stays in the cache until Keep replaces it or the LRU evicts it.
  return kept && kept->state == state ? std::move(kept->value) : nullptr;
}

}  // namespace vex::service
