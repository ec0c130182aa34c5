/*
 * Builds statements that carry many rows as one array parameter per column. RowArrays gathers the
 * values column by column as rows are added. Unnest() writes the FROM item that turns those arrays
 * back into rows, numbered by Ordinal. Parameters() hands over the arrays in the same order as the
 * $n placeholders that Unnest() names, so the two must come from the same RowArrays. InsertRows
 * chains the unnested rows, each with its reserved ids, into one INSERT per target, all in one
 * statement.
 */
#include "server/service/inventory/row_arrays.h"

#include <stdexcept>

#include "server/service/inventory/audit_values.h"
#include "vex/data/array_parameter.h"

namespace vex::service::inventory {

// values_ gets one vector per column, sized from columns_ after the move; this works because
// columns_ is declared before values_.
RowArrays::RowArrays(std::vector<Column> columns, std::size_t rows)
    : columns_(std::move(columns)), values_(columns_.size()) {
  for (std::vector<data::Value>& column : values_) column.reserve(rows);
}

void RowArrays::Add(std::vector<data::Value> row) {
  // A row of the wrong width would shift later values into other rows of their arrays, so it is
  // refused before any column is touched.
  if (row.size() != columns_.size()) throw std::logic_error("A row of the wrong width");
  for (std::size_t c = 0; c < row.size(); ++c) values_[c].push_back(std::move(row[c]));
  ++rows_;
}

std::string RowArrays::Unnest(std::string_view alias) const {
  std::string arrays;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (c > 0) arrays += ", ";
    // Column c is parameter c + 1, the position Parameters() gives its array; e.g. columns Product
    // and Version, both citext, give "$1::citext[], $2::citext[]".
    arrays += "$" + std::to_string(c + 1) + "::" + std::string(columns_[c].type) + "[]";
  }
  // WITH ORDINALITY numbers the rows from 1 in the order Add() received them, so a caller maps
  // Ordinal n back to its n-1-th row.
  return "unnest(" + arrays + ") WITH ORDINALITY AS " + std::string(alias) + "(" + Names() + ", Ordinal)";
}

std::string RowArrays::Names() const {
  std::string names;
  for (const Column& column : columns_) names += (names.empty() ? "" : ", ") + std::string(column.name);
  return names;
}

std::vector<data::Value> RowArrays::Parameters() const {
  std::vector<data::Value> parameters;
  parameters.reserve(values_.size());
  for (const std::vector<data::Value>& column : values_) parameters.push_back(data::ArrayParameter(column));
  return parameters;
}

std::string NewIdOf(std::string_view table) {
  // The sequence is looked up once per statement, not once per row.
  return "nextval((SELECT pg_get_serial_sequence('" + std::string(table) + "', 'id')::regclass))";
}

std::vector<std::int32_t> InsertRows(data::Connection& db, const RowArrays& rows, std::span<const RowTarget> targets) {
  // No rows: no statement runs and the answer is empty.
  if (rows.Empty()) return {};
  std::string ids;
  std::string inserts;
  for (std::size_t t = 0; t < targets.size(); ++t) {
    const std::string id = "NewId" + std::to_string(t);
    // Each target's id is reserved in r once per row, so the target's INSERT and any later
    // target's values can name NewId0, NewId1, ... of the same row.
    ids += ", " + NewIdOf(targets[t].table) + " AS " + id;
    inserts += ", w" + std::to_string(t) + " AS (INSERT INTO " + std::string(targets[t].table) + " (Id, " +
               targets[t].columns + ") OVERRIDING SYSTEM VALUE SELECT " + id + ", " + targets[t].values + " FROM r)";
  }
  const std::string last = "NewId" + std::to_string(targets.size() - 1);
  // Only the last target's ids are selected, ordered by Ordinal so that the answer lines up with
  // the rows as they were added.
  const data::QueryResult inserted = db.Execute("WITH r AS (SELECT u.*" + ids + " FROM " + rows.Unnest("u") + ")" +
                                                    inserts + " SELECT " + last + " FROM r ORDER BY Ordinal",
                                                rows.Parameters());
  std::vector<std::int32_t> answer;
  answer.reserve(rows.Size());
  for (int r = 0; r < inserted.RowCount(); ++r) answer.push_back(ParseId(inserted.Text(r, 0)));
  return answer;
}

}  // namespace vex::service::inventory
