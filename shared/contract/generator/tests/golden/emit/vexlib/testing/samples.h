// generated from MiniLib.xml, do not edit
// Sample values for tests. Fill sets every field from `seed`; sub-objects are filled down
// to `depth` levels; every object array holds an element of its element class, an absent
// element, and an element of each class derived from the element class.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rpc/bytes.h"
#include "vexlib/types.h"

namespace vex::contract::testing {

std::string SampleText(std::string_view name, int seed);
std::int32_t SampleInteger(int seed, int index);
std::int64_t SampleInt64(int seed, int index);
bool SampleBoolean(int seed, int index);
double SampleDateTime(int seed, int index);
std::unique_ptr<rpc::Binary> SampleBinary(int seed, int index);

// The named values in turn.
template <class E>
E SampleEnum(int seed, int index) {
  std::vector<std::uint8_t> named;
  const rpc::EnumInfo& info = EnumInfoOf(E{});
  for (std::uint32_t i = 0; i < info.Size(); ++i)
    if (!info.names[i].empty()) named.push_back(static_cast<std::uint8_t>(i));
  return static_cast<E>(named[static_cast<std::size_t>(seed + index) % named.size()]);
}

// The named value after `value`, the first after the last.
template <class E>
E NextNamed(E value) {
  const rpc::EnumInfo& info = EnumInfoOf(value);
  for (std::uint32_t i = static_cast<std::uint32_t>(value) + 1; i < info.Size() + info.Size(); ++i)
    if (!info.names[i % info.Size()].empty()) return static_cast<E>(i % info.Size());
  return value;
}

void Fill(TBigItem& value, int seed, int depth);
void Fill(TItem& value, int seed, int depth);
void Fill(TOptions& value, int seed, int depth);
void Fill(TFolder& value, int seed, int depth);
void Fill(TTags& value, int seed, int depth);
void Fill(TItems& value, int seed, int depth);
void Fill(TBlobs& value, int seed, int depth);

template <class T>
std::unique_ptr<T> MakeSampleOf(int seed, int depth = 3) {
  auto value = std::make_unique<T>();
  Fill(*value, seed, depth);
  return value;
}

// A filled object of the contract class `type`.
std::unique_ptr<rpc::ComplexType> MakeSample(const rpc::TypeInfo& type, int seed, int depth = 3);

// The bytes a value travels as; equal bytes mean equal content and classes.
rpc::Bytes Encode(const rpc::StructBase* value);
rpc::Bytes Encode(const rpc::ArrayBase* value);
rpc::Bytes Encode(const rpc::Binary* value);

}  // namespace vex::contract::testing
