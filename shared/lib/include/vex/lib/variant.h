// The system's variant values: the loosely typed values of dataset fields, SQL literals, audit
// comparison and stored alerts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "vex/lib/date_time.h"

namespace vex::lib {

// The codes stored with alert values (ValueType) to say how to read their texts back.
enum class VarType : int {
  Null = 1,
  Integer = 3,
  Double = 5,
  Date = 7,
  Text = 8,
  Boolean = 11,
  Int64 = 20,
};

class Variant {
public:
  using Storage = std::variant<std::monostate, std::int32_t, std::int64_t, double, bool, DateTime, std::string>;

  Variant() = default;  // Null
  Variant(std::int32_t value) : value_(value) {}
  Variant(std::int64_t value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(bool value) : value_(value) {}
  Variant(DateTime value) : value_(value) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(std::string_view value) : value_(std::string(value)) {}
  Variant(const char* value) : value_(std::string(value)) {}  // not the Boolean constructor

  VarType Type() const;
  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

  // The held value when it has exactly that kind, else nullptr.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&value_);
  }
  const Storage& Value() const { return value_; }

  // Same kind and same value; the audit's looser comparison is its own.
  bool operator==(const Variant&) const = default;

private:
  Storage value_;
};

// The value as text: empty for Null, numbers locale-free, "True"/"False", date-times as
// "yyyy-mm-dd hh:nn:ss" (the date alone at midnight).
std::string VarToStr(const Variant& value);

// True when the value's text, trimmed, is empty (Null included).
bool VarIsBlank(const Variant& value);

// 0 for Null; numbers rounded half to even; True is 1; texts converted. Raises ConversionError for
// a text that is not an integer or a value outside the 32-bit range.
std::int32_t VarToInt(const Variant& value);

// The value as a date-time: date-times themselves, numbers as OLE dates. Raises ConversionError
// for Null, texts and Booleans.
DateTime VarToDateTime(const Variant& value);

}  // namespace vex::lib
