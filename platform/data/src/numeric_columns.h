// The numeric columns of a table as the catalog declares them, and whether a number fits one: the
// field updates compare a number at its column's scale, and the business processors refuse one its
// column cannot hold, naming the field, where the database would refuse the whole call.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "vex/data/connection.h"

namespace vex::data {

struct NumericColumn {
  int precision = 0;  // 0: "numeric" without a declared precision or scale, which holds any number
  int scale = 0;
};

// Read from the catalog the first time a change of the table asks for one of its columns, and kept
// for the process, as the schema the server runs on is fixed once it upgraded it.
class NumericColumns {
 public:
  NumericColumns(Connection& connection, std::string table) : connection_(connection), table_(std::move(table)) {}

  // None for a column that is not numeric (or unknown).
  std::optional<NumericColumn> Find(const std::string& column);

 private:
  using Columns = std::map<std::string, NumericColumn>;  // by lower-case name
  static const Columns& Of(Connection& connection, const std::string& table);

  Connection& connection_;
  std::string table_;
  const Columns* columns_ = nullptr;
};

// Whether the column holds the number as a statement binds it: the decimal it reads as, rounded
// half away from zero to the column's scale (from 0 to its precision). A number that is not finite
// fits none.
bool FitsColumn(const NumericColumn& column, double value);

}  // namespace vex::data
