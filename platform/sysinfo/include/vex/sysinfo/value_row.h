// A row of named values: one instance of an inventory class, or the values of one registry key.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "vex/lib/variant.h"

namespace vex::sysinfo {

// Dates are the audited machine's wall-clock times; a default Value is null.
using Value = lib::Variant;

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
  ValueRow& Set(std::string name, Value value);

  // The first value whose name equals `name` ignoring case; nullptr when there is none.
  const Value* Find(std::string_view name) const;
  // True when the value is missing or null.
  bool IsNull(std::string_view name) const;

  // Typed readers. A missing or null value gives the empty text, 0 or false; a value that does
  // not convert raises lib::ConversionError.
  std::string Text(std::string_view name) const;  // trimmed
  std::int32_t Integer(std::string_view name) const;
  std::int64_t Int64(std::string_view name) const;
  bool Boolean(std::string_view name) const;

  const std::vector<NamedValue>& Values() const { return values_; }
  bool operator==(const ValueRow&) const = default;

private:
  std::vector<NamedValue> values_;
};

using ValueRows = std::vector<ValueRow>;

}  // namespace vex::sysinfo
