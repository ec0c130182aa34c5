// What structs, arrays, proxies and invokers read values through. Objects read are new and
// belong to the caller; an absent value reads as null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rpc/complex_type.h"
#include "platform/rpc/enum_info.h"

namespace vex::rpc {

class ArrayBase;

class ValueReader {
 public:
  virtual ~ValueReader() = default;
  virtual std::int32_t ReadInteger(std::string_view name) = 0;
  virtual std::int64_t ReadInt64(std::string_view name) = 0;
  virtual bool ReadBoolean(std::string_view name) = 0;
  virtual double ReadDateTime(std::string_view name) = 0;
  virtual std::string ReadString(std::string_view name) = 0;
  // Refuses an ordinal outside the enumeration's range.
  virtual std::uint8_t ReadEnum(std::string_view name, const EnumInfo& info) = 0;
  virtual std::unique_ptr<Binary> ReadBinary(std::string_view name) = 0;
  // The object's class travels with it and must be `declared` or derive from it.
  virtual std::unique_ptr<StructBase> ReadStruct(std::string_view name, const TypeInfo& declared) = 0;
  virtual std::unique_ptr<ArrayBase> ReadArray(std::string_view name, const TypeInfo& declared) = 0;
  // Whether a value named `name` comes next: false where the message ends before it, as a
  // caller written before the contract appended a field to a struct sends it.
  virtual bool HasValue(std::string_view name) = 0;
};

// A reader that answers every value as absent: 0, false, an empty text, the first ordinal, null
// objects, and no appended field. It holds no state, so threads share it.
ValueReader& AbsentValues();

template <class E>
E ReadEnumValue(ValueReader& reader, std::string_view name) {
  return static_cast<E>(reader.ReadEnum(name, EnumInfoOf(E{})));
}

// The reader checked the class against T::kType, so the downcast holds.
template <class T>
std::unique_ptr<T> ReadStructOf(ValueReader& reader, std::string_view name) {
  return std::unique_ptr<T>(static_cast<T*>(reader.ReadStruct(name, T::kType).release()));
}

template <class A>
std::unique_ptr<A> ReadArrayOf(ValueReader& reader, std::string_view name) {
  return std::unique_ptr<A>(static_cast<A*>(reader.ReadArray(name, A::kType).release()));
}

}  // namespace vex::rpc
