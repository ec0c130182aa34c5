// What structs, arrays, proxies and invokers write values through. Names are the contract's
// parameter and field names; the binary encoding does not carry them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/rpc/enum_info.h"

namespace vex::rpc {

struct Binary;
class StructBase;
class ArrayBase;

class ValueWriter {
 public:
  virtual ~ValueWriter() = default;
  virtual void WriteInteger(std::string_view name, std::int32_t value) = 0;
  virtual void WriteInt64(std::string_view name, std::int64_t value) = 0;
  virtual void WriteBoolean(std::string_view name, bool value) = 0;
  virtual void WriteDateTime(std::string_view name, double value) = 0;
  virtual void WriteString(std::string_view name, std::string_view value) = 0;
  virtual void WriteEnum(std::string_view name, std::uint8_t ordinal, const EnumInfo& info) = 0;
  // Null writes an absent value.
  virtual void WriteBinary(std::string_view name, const Binary* value) = 0;
  virtual void WriteStruct(std::string_view name, const StructBase* value) = 0;
  virtual void WriteArray(std::string_view name, const ArrayBase* value) = 0;
};

template <class E>
void WriteEnumValue(ValueWriter& writer, std::string_view name, E value) {
  writer.WriteEnum(name, static_cast<std::uint8_t>(value), EnumInfoOf(value));
}

}  // namespace vex::rpc
