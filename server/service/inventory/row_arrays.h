// Rows of one kind written or looked up in one statement: each column's values travel as one
// array parameter, and the statement reads the rows back through Unnest(), numbered by Ordinal in
// the order they were added.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/connection.h"

namespace vex::service::inventory {

class RowArrays {
 public:
  struct Column {
    std::string_view name;
    std::string_view type;  // the element type the array is cast to: "int", "text", "citext", ...
  };

  // `rows`: how many rows will be added, room made for them at once.
  RowArrays(std::vector<Column> columns, std::size_t rows);

  // One value per column, in the columns' order.
  void Add(std::vector<data::Value> row);
  std::size_t Size() const { return rows_; }
  bool Empty() const { return rows_ == 0; }

  // "unnest($1::int[], $2::text[], ...) WITH ORDINALITY AS alias(Name1, Name2, ..., Ordinal)"
  std::string Unnest(std::string_view alias) const;
  // "Name1, Name2, ..."
  std::string Names() const;
  std::vector<data::Value> Parameters() const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<data::Value>> values_;  // by column
  std::size_t rows_ = 0;
};

// A table that InsertRows writes each row into: its columns other than Id, and what they take,
// expressions over the rows' column names and the ids reserved for the targets before it (NewId0,
// NewId1, ...).
struct RowTarget {
  std::string_view table;
  std::string columns;
  std::string values;
};

// Inserts each row into every target in order, in one statement; each target's row takes an id
// reserved from the table's identity, so that a later target can point at an earlier one. Answers
// the last target's ids in the rows' order.
std::vector<std::int32_t> InsertRows(data::Connection& db, const RowArrays& rows, std::span<const RowTarget> targets);

// An expression that reserves the next id of the table's identity.
std::string NewIdOf(std::string_view table);

}  // namespace vex::service::inventory
