#include "numeric_columns.h"

#include <cmath>
#include <mutex>

#include "vex/data/names.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::data {

std::optional<NumericColumn> NumericColumns::Find(const std::string& column) {
  if (columns_ == nullptr) columns_ = &Of(connection_, table_);
  const auto found = columns_->find(lib::LowerAscii(column));
  if (found == columns_->end()) return std::nullopt;
  return found->second;
}

const NumericColumns::Columns& NumericColumns::Of(Connection& connection, const std::string& table) {
  static std::mutex lock;
  static std::map<std::string, Columns> known;  // by database and table; entries stay where they are
  const ConnectionSettings& database = connection.Settings();
  const std::string key = database.host + '\n' + database.port + '\n' + database.dbname + '\n' + table;
  {
    const std::lock_guard guard(lock);
    if (const auto found = known.find(key); found != known.end()) return found->second;
  }
  // A declared numeric's type modifier holds its precision and scale after a 4-byte header.
  const QueryResult result = connection.Execute(
      "SELECT attname, CASE WHEN atttypmod < 0 THEN 0 ELSE ((atttypmod - 4) >> 16) & 65535 END, "
      "CASE WHEN atttypmod < 0 THEN 0 ELSE (atttypmod - 4) & 65535 END FROM pg_attribute "
      "WHERE attrelid = CAST($1 AS regclass) AND atttypid = 'numeric'::regtype AND attnum > 0 AND NOT attisdropped",
      {table});
  Columns columns;
  for (int row = 0; row < result.RowCount(); ++row) {
    columns.emplace(lib::LowerAscii(result.Text(row, 0)),
                    NumericColumn{lib::StrToInt(result.Text(row, 1)), lib::StrToInt(result.Text(row, 2))});
  }
  const std::lock_guard guard(lock);
  return known.try_emplace(key, std::move(columns)).first->second;
}

bool FitsColumn(const NumericColumn& column, double value) {
  if (!std::isfinite(value)) return false;
  if (column.precision == 0) return true;
  const std::string digits = lib::FormatFixed(std::fabs(value));
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t leading_zeros = std::min(digits.find_first_not_of('0'), point);
  const std::size_t whole = point - leading_zeros;
  const auto room = static_cast<std::size_t>(column.precision - column.scale);
  if (whole != room) return whole < room;
  // As many digits as the column holds: rounding may still carry one more in, through nines alone.
  const std::string kept = digits.substr(leading_zeros, point - leading_zeros) +
                           (point < digits.size() ? digits.substr(point + 1) : std::string());
  const auto scale = static_cast<std::size_t>(column.scale);
  if (kept.size() <= whole + scale || kept[whole + scale] < '5') return true;
  return kept.find_first_not_of('9') < whole + scale;
}

}  // namespace vex::data
