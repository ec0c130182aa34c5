/*
 * Sums the rows each table gained during a post. Once the post is over, it analyses only those
 * tables whose gain exceeds the row count their statistics hold.
 */
#include "server/service/inventory/table_growth.h"

#include <vector>

#include "vex/data/array_parameter.h"

namespace vex::service::inventory {

void TableGrowth::Add(std::string_view table, std::int64_t rows) {
  // Zero or negative counts add nothing, so a table written without growth gets no entry and is
  // never looked up.
  if (rows <= 0) return;
  const auto known = rows_.find(table);
  if (known == rows_.end())
    rows_.emplace(std::string(table), rows);
  else
    known->second += rows;
}

void TableGrowth::RefreshStatistics(data::Connection& db) const {
  if (rows_.empty()) return;
  std::vector<data::Value> tables;
  std::vector<data::Value> added;
  for (const auto& [table, rows] : rows_) {
    // Both arrays are filled in the map's order, so the n-th name pairs with the n-th count when
    // unnest reads them side by side.
    tables.emplace_back(table);
    added.emplace_back(rows);
  }
  // reltuples is -1 for a table never analysed.
  const data::QueryResult grown = db.Execute(
      "SELECT c.relname FROM unnest($1::text[], $2::bigint[]) AS w(name, added) JOIN pg_class c"
      " ON c.oid = to_regclass(w.name) WHERE w.added > greatest(c.reltuples, 0)",
      {data::ArrayParameter(tables), data::ArrayParameter(added)});
  std::string names;
  for (int r = 0; r < grown.RowCount(); ++r)
    names += (names.empty() ? "" : ", ") + db.QuoteIdentifier(grown.Text(r, 0));
  if (!names.empty()) db.ExecuteBatch("ANALYZE (SKIP_LOCKED) " + names);
}

}  // namespace vex::service::inventory
