#include "server/service/inventory/written_tables.h"

#include <vector>

#include "vex/data/array_parameter.h"

namespace vex::service::inventory {

void WrittenTables::RefreshStatistics(data::Connection& db) const {
  if (tables_.empty()) return;
  const std::vector<data::Value> names(tables_.begin(), tables_.end());
  // relpages is the size in pages at the last analysis, 0 before the first.
  const data::QueryResult grown = db.Execute(
      "SELECT c.relname FROM unnest($1::text[]) AS w(name) JOIN pg_class c ON c.oid = to_regclass(w.name)"
      " WHERE pg_relation_size(c.oid) > 2 * greatest(c.relpages, 1) * current_setting('block_size')::bigint",
      {data::ArrayParameter(names)});
  std::string analysed;
  for (int r = 0; r < grown.RowCount(); ++r)
    analysed += (analysed.empty() ? "" : ", ") + db.QuoteIdentifier(grown.Text(r, 0));
  if (!analysed.empty()) db.ExecuteBatch("ANALYZE (SKIP_LOCKED) " + analysed);
}

}  // namespace vex::service::inventory
