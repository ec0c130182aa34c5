// The columns of a table that hold numbers of a bounded range (numeric, real, smallint, integer) as
// the catalog declares them, and whether a number fits one: the field updates compare a number at
// its numeric column's scale, and the business processors refuse one its column cannot hold,
// naming the field, where the database would refuse the whole call naming none.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "vex/data/connection.h"
#include "vex/data/value.h"

namespace vex::data {

struct NumericColumn {
  enum class Kind { kNumeric, kReal, kSmallInt, kInteger };
  Kind kind = Kind::kNumeric;
  int precision = 0;  // of a numeric; 0: "numeric" without a declared precision or scale, which holds any number
  int scale = 0;
};

// Read from the catalog the first time a change of the table asks for one of its columns, and kept
// for the process, as the schema the server runs on is fixed once it upgraded it.
class NumericColumns {
 public:
  NumericColumns(Connection& connection, std::string table) : connection_(connection), table_(std::move(table)) {}

  // None for a column that holds no number of a bounded range (or unknown).
  std::optional<NumericColumn> Find(const std::string& column);

 private:
  using Columns = std::map<std::string, NumericColumn>;  // by lower-case name
  static const Columns& Of(Connection& connection, const std::string& table);

  Connection& connection_;
  std::string table_;
  const Columns* columns_ = nullptr;
};

// Why the column cannot hold the number as a statement binds it, in a sentence naming the field;
// empty when it can. A numeric holds the decimal the number reads as, rounded half away from zero
// to the column's scale (from 0 to its precision); a real the nearest single-precision number,
// which must be neither beyond its largest nor zero for a number that is not; a smallint or
// integer an integer value within its range. A double that is not finite fits none; a double bound
// to a smallint or integer column, and a value that is no number, are left to the database.
std::string BeyondColumn(const std::string& field, const NumericColumn& column, const Value& value);

}  // namespace vex::data
