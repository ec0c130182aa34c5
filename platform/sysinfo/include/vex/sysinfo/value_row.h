// A row of named values: one instance of an inventory class, or the values of one registry key.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vex::sysinfo {

// Inventory dates are wall-clock times of the audited machine, without a zone.
using LocalTime = std::chrono::local_seconds;

// std::monostate is a null value: present in the row, but without a value.
using Value = std::variant<std::monostate, std::string, std::int64_t, bool, LocalTime>;

struct NamedValue {
  std::string name;
  Value value;
  bool operator==(const NamedValue&) const = default;
};

class ValueRow {
public:
  ValueRow() = default;
  ValueRow(std::initializer_list<NamedValue> values);

  // Replaces a value of the same name (ignoring case) or appends a new one.
  ValueRow& set(std::string name, Value value);

  // The first value whose name equals `name` ignoring case; nullptr when there is none.
  const Value* find(std::string_view name) const;
  // True when the value is missing or null.
  bool isNull(std::string_view name) const;

  // Typed readers. A missing or null value gives the empty text, 0, false or no date; a value
  // that cannot be converted throws std::invalid_argument naming the field.
  std::string text(std::string_view name) const;  // trimmed
  std::int32_t integer(std::string_view name) const;
  std::int64_t int64(std::string_view name) const;
  bool boolean(std::string_view name) const;
  std::optional<LocalTime> dateTime(std::string_view name) const;

  const std::vector<NamedValue>& values() const { return values_; }
  bool operator==(const ValueRow&) const = default;

private:
  std::vector<NamedValue> values_;
};

using ValueRows = std::vector<ValueRow>;

}  // namespace vex::sysinfo
