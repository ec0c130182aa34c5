#include "server/service/inventory/written_tables.h"

#include <vector>

#include "vex/data/array_parameter.h"

namespace vex::service::inventory {

void WrittenTables::RefreshStatistics(data::Connection& db) const {
  if (tables_.empty()) return;
  const std::vector<data::Value> names(tables_.begin(), tables_.end());
  // relpages is the size in pages at the last analysis, 0 before the first. Each written table's
  // size is taken alone: a join to pg_class would have every relation's taken. A regclass reads
  // back as the table's name, quoted where it needs to be.
  const data::QueryResult grown = db.Execute(
      "SELECT to_regclass(name)::text FROM unnest($1::text[]) AS w(name)"
      " WHERE pg_relation_size(to_regclass(name)) > 2 * greatest("
      "(SELECT relpages FROM pg_class WHERE oid = to_regclass(name)), 1) * current_setting('block_size')::bigint",
      {data::ArrayParameter(names)});
  std::string analysed;
  for (int r = 0; r < grown.RowCount(); ++r)
    analysed += (analysed.empty() ? "" : ", ") + std::string(grown.Text(r, 0));
  if (!analysed.empty()) db.ExecuteBatch("ANALYZE (SKIP_LOCKED) " + analysed);
}

}  // namespace vex::service::inventory
