// Reads the columns of result rows by name; a null reads as 0, false or the empty text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/connection.h"

namespace vex::service::inventory {

// The columns of one result, found by name for all its rows. The reader of a row asks for its
// columns in one order, so the column asked for n-th is searched for in the first row and then
// only checked by its name: a machine's thousands of rows cost no search per value.
class ResultColumns {
 public:
  explicit ResultColumns(const data::QueryResult& result) : result_(result) {}
  const data::QueryResult& Result() const { return result_; }
  // The column a row's reader asks for as its `ordinal`-th.
  int Find(std::size_t ordinal, std::string_view column) const {
    if (ordinal < asked_.size() && asked_[ordinal].name == column) return asked_[ordinal].index;
    const auto c = result_.FindColumn(column);
    if (!c) throw std::logic_error("No column " + std::string(column));
    if (ordinal >= asked_.size()) asked_.resize(ordinal + 1);
    asked_[ordinal] = {std::string(column), *c};
    return *c;
  }

 private:
  struct Asked {
    std::string name;
    int index = 0;
  };
  const data::QueryResult& result_;
  mutable std::vector<Asked> asked_;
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
    const int c = columns_->Find(asked_++, column);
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
  mutable std::size_t asked_ = 0;  // the columns read so far
};

}  // namespace vex::service::inventory
