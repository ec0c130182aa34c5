/*
 * Holds one variant cell and reads it back by kind. Each accessor returns its alternative or
 * throws DataError naming the value. Integers widen: int32 and int64 both read as int64, integers
 * read as double, and AsInt32 checks range. ConvertedTo coerces through these accessors, Fits
 * answers the same question without throwing, and DescribeValue renders values for messages.
 */
#include "vex/data/value.h"

#include <cmath>
#include <limits>

#include "vex/data/errors.h"
#include "vex/lib/number_text.h"
#include "vex/lib/text.h"

namespace vex::data {

// Accepts only the codes 1 through 8; any other byte is no field type.
bool IsValidFieldType(std::uint8_t code) { return code >= 1 && code <= 8; }

std::string_view FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::kInt32: return "int32";
    case FieldType::kInt64: return "int64";
    case FieldType::kDouble: return "double";
    case FieldType::kBoolean: return "Boolean";
    case FieldType::kDateTime: return "date-time";
    case FieldType::kString: return "string";
    case FieldType::kMemo: return "memo";
    case FieldType::kBlob: return "blob";
  }
  // Reached only for a value outside the enumerators, such as a cast byte.
  return "unknown";
}

namespace {
[[noreturn]] void WrongKind(const Value& value, std::string_view wanted) {
  throw DataError("Value " + DescribeValue(value) + " is not " + std::string(wanted));
}
}  // namespace

std::int64_t Value::AsInt64() const {
  if (auto* v = std::get_if<std::int32_t>(&v_)) return *v;
  if (auto* v = std::get_if<std::int64_t>(&v_)) return *v;
  WrongKind(*this, "an integer");
}

std::int32_t Value::AsInt32() const {
  const std::int64_t v = AsInt64();
  // An int64 of 3000000000 is an integer but throws here.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    WrongKind(*this, "a 32-bit integer");
  }
  return static_cast<std::int32_t>(v);
}

double Value::AsDouble() const {
  if (auto* v = std::get_if<double>(&v_)) return *v;
  // Any integer reads as a double, which lets 12 go into a double field.
  if (IsInteger()) return static_cast<double>(AsInt64());
  WrongKind(*this, "a number");
}

bool Value::AsBoolean() const {
  if (auto* v = std::get_if<bool>(&v_)) return *v;
  WrongKind(*this, "a Boolean");
}

lib::DateTime Value::AsDateTime() const {
  if (auto* v = std::get_if<lib::DateTime>(&v_)) return *v;
  WrongKind(*this, "a date-time");
}

const std::string& Value::AsString() const {
  if (auto* v = std::get_if<std::string>(&v_)) return *v;
  WrongKind(*this, "a string");
}

const Blob& Value::AsBlob() const {
  if (auto* v = std::get_if<Blob>(&v_)) return *v;
  WrongKind(*this, "a blob");
}

Value Value::ConvertedTo(FieldType type) const {
  // Null converts to null for every type.
  if (IsNull()) return {};
  switch (type) {
    // Only widening happens: 12 becomes 12.0 for kDouble, but the string "yes" for kBoolean
    // throws.
    case FieldType::kInt32: return AsInt32();
    case FieldType::kInt64: return AsInt64();
    case FieldType::kDouble: return AsDouble();
    case FieldType::kBoolean: return AsBoolean();
    case FieldType::kDateTime: return AsDateTime();
    case FieldType::kString:
    case FieldType::kMemo: return AsString();
    case FieldType::kBlob: return AsBlob();
  }
  WrongKind(*this, "of a known field type");
}

bool Value::Fits(FieldType type) const {
  switch (type) {
    case FieldType::kInt32: {
      // Null fits; any other non-integer does not.
      if (!IsInteger()) return IsNull();
      const std::int64_t v = AsInt64();
      return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    case FieldType::kInt64: return IsNull() || IsInteger();
    // Non-finite doubles do not fit.
    case FieldType::kDouble: return IsNull() || IsInteger() || (Holds<double>() && std::isfinite(AsDouble()));
    case FieldType::kBoolean: return IsNull() || Holds<bool>();
    // Only finiteness is checked here; the year range is checked by DecodeTimestamp.
    case FieldType::kDateTime: return IsNull() || (Holds<lib::DateTime>() && std::isfinite(AsDateTime().value));
    case FieldType::kString:
    case FieldType::kMemo: return IsNull() || Holds<std::string>();
    case FieldType::kBlob: return IsNull() || Holds<Blob>();
  }
  return false;
}

std::string DescribeValue(const Value& value) {
  if (value.IsNull()) return "null";
  if (value.IsInteger()) return std::to_string(value.AsInt64());
  if (value.Holds<double>()) return lib::FormatDouble(value.AsDouble());
  if (value.Holds<bool>()) return value.AsBoolean() ? "true" : "false";
  if (value.Holds<lib::DateTime>()) return "date " + lib::FormatDouble(value.AsDateTime().value);
  if (value.Holds<std::string>()) return lib::Quoted(value.AsString());
  // Every other kind has returned above; AsBlob throws if this is not a blob.
  return "blob of " + std::to_string(value.AsBlob().size()) + " bytes";
}

}  // namespace vex::data
