// Reads the columns of result rows by name; a null reads as 0, false or the empty text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vex/data/connection.h"
#include "vex/lib/text.h"

namespace vex::service::inventory {

// The columns of one result, found by name for all its rows. The readers of its rows read their
// columns in one order, so a look-up tries the column after the one found last before it searches:
// a machine's thousands of rows then cost a name comparison per value, not a search.
class ResultColumns {
 public:
  explicit ResultColumns(const data::QueryResult& result) : result_(result) {}
  const data::QueryResult& Result() const { return result_; }
  int Find(std::string_view column) const {
    if (next_ < result_.ColumnCount() && lib::SameText(result_.ColumnName(next_), column)) return next_++;
    const auto c = result_.FindColumn(column);
    if (!c) throw std::logic_error("No column " + std::string(column));
    next_ = *c + 1;
    return *c;
  }

 private:
  const data::QueryResult& result_;
  mutable int next_ = 0;
};

class RowReader {
 public:
  RowReader(const ResultColumns& columns, int row) : columns_(&columns), row_(row) {}
  // A row read alone.
  RowReader(const data::QueryResult& result, int row) : own_(std::in_place, result), columns_(&*own_), row_(row) {}
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  std::string Text(std::string_view column) const {
    const data::QueryResult& result = columns_->Result();
    const int c = columns_->Find(column);
    return result.IsNull(row_, c) ? std::string() : std::string(result.Text(row_, c));
  }
  std::int64_t Int64(std::string_view column) const {
    const std::string text = Text(column);
    return text.empty() ? 0 : std::stoll(text);
  }
  std::int32_t Int(std::string_view column) const { return static_cast<std::int32_t>(Int64(column)); }
  bool Bool(std::string_view column) const { return Int64(column) != 0; }

 private:
  std::optional<ResultColumns> own_;
  const ResultColumns* columns_;
  int row_;
};

}  // namespace vex::service::inventory
