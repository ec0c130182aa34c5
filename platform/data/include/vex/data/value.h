// Field types and the values that dataset rows, deltas and statement parameters carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vex/lib/date_time.h"

namespace vex::data {

// The numbers are the type codes of the dataset stream.
enum class FieldType : std::uint8_t {
  kInt32 = 1,
  kInt64 = 2,
  kDouble = 3,
  kBoolean = 4,
  kDateTime = 5,
  kString = 6,  // with a size in characters
  kMemo = 7,
  kBlob = 8,
};

bool IsValidFieldType(std::uint8_t code);
std::string_view FieldTypeName(FieldType type);

using Blob = std::vector<std::uint8_t>;

// A null or one value of a field type; strings and memos share std::string (UTF-8).
class Value {
 public:
  Value() = default;
  Value(std::int32_t v) : v_(v) {}
  Value(std::int64_t v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(bool v) : v_(v) {}
  Value(lib::DateTime v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(Blob v) : v_(std::move(v)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }

  // Each raises DataError for a null or a value of another kind; integers convert between
  // widths when they fit, and to double.
  std::int32_t AsInt32() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  bool AsBoolean() const;
  lib::DateTime AsDateTime() const;
  const std::string& AsString() const;
  const Blob& AsBlob() const;

  // The value in the representation of a field of that type (null stays null); raises
  // DataError when it does not fit.
  Value ConvertedTo(FieldType type) const;
  // Whether a field of that type may store the value: as ConvertedTo would take it, and a
  // number of a double or date-time field finite. Null fits every type.
  bool Fits(FieldType type) const;

  bool IsInteger() const {
    return std::holds_alternative<std::int32_t>(v_) || std::holds_alternative<std::int64_t>(v_);
  }
  template <typename T>
  bool Holds() const { return std::holds_alternative<T>(v_); }

  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, std::int32_t, std::int64_t, double, bool, lib::DateTime, std::string,
               Blob>
      v_;
};

// For test failure messages and error texts: a text by its first characters (lib::Quoted).
std::string DescribeValue(const Value& value);

}  // namespace vex::data
