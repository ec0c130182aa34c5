// What the engine reads rows through. The engine builds each view's statement and its bound
// values; the caller runs it (read-only, on its own connection) and hands the rows back one at a
// time, so a run holds one row per open view whatever the row count.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vex::report {

// How a column's text reads: integers and numbers in C form, booleans "t"/"f", dates
// "yyyy-mm-dd", date-times "yyyy-mm-dd hh:mm:ss[.fff]".
enum class ValueKind { kText, kInteger, kNumber, kBoolean, kDate, kDateTime, kBinary };

struct Column {
  std::string name;
  ValueKind kind = ValueKind::kText;
};

using Cell = std::optional<std::string>;  // no value: SQL NULL
using Row = std::vector<Cell>;

struct BuiltQuery {
  std::string sql;           // $n placeholders
  std::vector<Cell> params;  // $1 first, texts the statement casts to the criterion's type
};

class RowCursor {
 public:
  virtual ~RowCursor() = default;
  virtual const std::vector<Column>& Columns() const = 0;
  // False after the last row.
  virtual bool Next(Row& row) = 0;
};

class DataSource {
 public:
  virtual ~DataSource() = default;
  virtual std::unique_ptr<RowCursor> Open(const BuiltQuery& query) = 0;
  // The columns the statement answers; a source that can tell without reading rows does so.
  virtual std::vector<Column> Describe(const BuiltQuery& query) { return Open(query)->Columns(); }
};

}  // namespace vex::report
