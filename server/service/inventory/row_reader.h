// Reads the columns of one result row by name; a null reads as 0, false or the empty text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vex/data/connection.h"

namespace vex::service::inventory {

class RowReader {
 public:
  RowReader(const data::QueryResult& result, int row) : result_(result), row_(row) {}
  std::string Text(std::string_view column) const {
    const int c = Column(column);
    return result_.IsNull(row_, c) ? std::string() : std::string(result_.Text(row_, c));
  }
  std::int64_t Int64(std::string_view column) const {
    const std::string text = Text(column);
    return text.empty() ? 0 : std::stoll(text);
  }
  std::int32_t Int(std::string_view column) const { return static_cast<std::int32_t>(Int64(column)); }
  bool Bool(std::string_view column) const { return Int64(column) != 0; }

 private:
  int Column(std::string_view column) const {
    const auto c = result_.FindColumn(column);
    if (!c) throw std::logic_error("No column " + std::string(column));
    return *c;
  }
  const data::QueryResult& result_;
  int row_;
};

}  // namespace vex::service::inventory
