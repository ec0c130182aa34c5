/*
 * Checks numbers against the columns that will store them. NumericColumns::Find reads a table's
 * numeric, real, smallint and integer columns from pg_attribute on first use, through Of, which
 * caches them per database and table for the life of the process. BeyondColumn then compares a
 * value with one column's limits and answers either a refusal sentence or the empty text.
 */
#include "numeric_columns.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

#include "vex/data/names.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

using Kind = NumericColumn::Kind;

// A real takes the nearest single-precision number: from this size on that is beyond the largest
// one (half a unit of its last place above it), and at or below this one it is zero.
constexpr double kRealOverflow = 0x1.ffffffp+127;
constexpr double kRealUnderflow = 0x1p-150;

// By the type's name in SQL, as regtype writes it.
Kind KindOf(std::string_view type) {
  if (type == "real") return Kind::kReal;
  if (type == "smallint") return Kind::kSmallInt;
  if (type == "integer") return Kind::kInteger;
  // Only the four types the catalog query asks for arrive here, so anything not named above is
  // numeric.
  return Kind::kNumeric;
}

bool FitsNumeric(const NumericColumn& column, double value) {
  if (!std::isfinite(value)) return false;
  if (column.precision == 0) return true;
  // Counts the whole digits of the fixed-point text, without leading zeros, and compares them with
  // precision minus scale; only an equal count needs the rounding check. For numeric(5,2): 1234
  // fails and 12.5 fits. 123.456 rounds to 123.46 and fits. 999.995 fails, because its digit past
  // the scale is 5 and every kept digit before it is 9, so it would round to 1000.00.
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

std::string Refusal(const std::string& field, std::string_view why, const std::string& given) {
  return "The value of \"" + field + "\" is " + std::string(why) + ", and " + given + " was given";
}

template <typename Integer>
std::string BeyondIntegers(const std::string& field, std::int64_t value) {
  constexpr std::int64_t low = std::numeric_limits<Integer>::min();
  constexpr std::int64_t high = std::numeric_limits<Integer>::max();
  // The value arrives widened to int64, so the bounds compare exactly: 40000 is refused for a
  // smallint, whose range ends at 32767.
  if (value >= low && value <= high) return {};
  return Refusal(field,
                 "out of range: it holds whole numbers from " + lib::WithThousands(std::to_string(low)) + " to " +
                     lib::WithThousands(std::to_string(high)),
                 std::to_string(value));
}

}  // namespace

std::optional<NumericColumn> NumericColumns::Find(const std::string& column) {
  // The catalog is read only on the first call and the pointer is kept; column names are matched
  // in lower case.
  if (columns_ == nullptr) columns_ = &Of(connection_, table_);
  const auto found = columns_->find(lib::LowerAscii(column));
  if (found == columns_->end()) return std::nullopt;
  return found->second;
}

const NumericColumns::Columns& NumericColumns::Of(Connection& connection, const std::string& table) {
  static std::mutex lock;
  static std::map<std::string, Columns> known;  // by database and table; entries stay where they are
  const ConnectionSettings& database = connection.Settings();
  // The key joins host, port, database name and table with newlines, so the same table in two
  // databases is cached separately.
  const std::string key = database.host + '\n' + database.port + '\n' + database.dbname + '\n' + table;
  {
    const std::lock_guard guard(lock);
    if (const auto found = known.find(key); found != known.end()) return found->second;
  }
  // A declared numeric's type modifier holds its precision and scale after a 4-byte header.
  const QueryResult result = connection.Execute(
      "SELECT attname, atttypid::regtype::text, "
      "CASE WHEN atttypmod < 0 THEN 0 ELSE ((atttypmod - 4) >> 16) & 65535 END, "
      "CASE WHEN atttypmod < 0 THEN 0 ELSE (atttypmod - 4) & 65535 END FROM pg_attribute "
      "WHERE attrelid = CAST($1 AS regclass) AND atttypid IN ('numeric'::regtype, 'real'::regtype, "
      "'smallint'::regtype, 'integer'::regtype) AND attnum > 0 AND NOT attisdropped",
      {table});
  Columns columns;
  for (int row = 0; row < result.RowCount(); ++row) {
    const Kind kind = KindOf(result.Text(row, 1));
    const bool numeric = kind == Kind::kNumeric;
    // Precision and scale are kept only for numeric; the other kinds get 0.
    columns.emplace(lib::LowerAscii(result.Text(row, 0)),
                    NumericColumn{kind, numeric ? lib::StrToInt(result.Text(row, 2)) : 0,
                                  numeric ? lib::StrToInt(result.Text(row, 3)) : 0});
  }
  // The catalog is read outside the lock, so two threads may both read it; try_emplace keeps
  // whichever result was stored first. Since std::map never moves its entries, the returned
  // references stay valid.
  const std::lock_guard guard(lock);
  return known.try_emplace(key, std::move(columns)).first->second;
}

std::string BeyondColumn(const std::string& field, const NumericColumn& column, const Value& value) {
  if (!value.Holds<double>() && !value.IsInteger()) return {};
  const double number = value.AsDouble();
  switch (column.kind) {
    case Kind::kSmallInt:
      return value.IsInteger() ? BeyondIntegers<std::int16_t>(field, value.AsInt64()) : std::string();
    case Kind::kInteger:
      return value.IsInteger() ? BeyondIntegers<std::int32_t>(field, value.AsInt64()) : std::string();
    case Kind::kReal: {
      // The given text keeps an integer exact instead of passing it through the double.
      const std::string given = value.IsInteger() ? std::to_string(value.AsInt64()) : lib::FormatDouble(number);
      if (!std::isfinite(number) || std::fabs(number) >= kRealOverflow)
        return Refusal(field, "too large: it holds numbers up to 3.4e+38 either side of zero", given);
      if (number != 0 && std::fabs(number) <= kRealUnderflow)
        return Refusal(field, "too near zero: it holds none nearer than 1.4e-45 but zero itself", given);
      return {};
    }
    case Kind::kNumeric:
      break;
  }
  if (FitsNumeric(column, number)) return {};
  return Refusal(field,
                 "too large: it holds at most " + std::to_string(column.precision - column.scale) +
                     " digits before the decimal point",
                 value.IsInteger() ? std::to_string(value.AsInt64()) : lib::FormatFixed(number));
}

}  // namespace vex::data
