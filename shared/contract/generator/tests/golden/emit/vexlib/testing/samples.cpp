// generated from MiniLib.xml, do not edit
#include "vexlib/testing/samples.h"

#include <map>
#include <stdexcept>

#include "platform/rpc/binary_writer.h"

namespace vex::contract::testing {

std::string SampleText(std::string_view name, int seed) {
  return std::string(name) + " \302\267 " + std::to_string(seed);  // a non-ASCII character on purpose
}

std::int32_t SampleInteger(int seed, int index) {
  const std::int32_t magnitude = seed * 1000 + index + 1;
  return index % 2 == 0 ? magnitude : -magnitude;
}

std::int64_t SampleInt64(int seed, int index) {
  return (std::int64_t{seed} << 33) + SampleInteger(seed, index);
}

bool SampleBoolean(int seed, int index) { return (seed + index) % 2 == 0; }

double SampleDateTime(int seed, int index) { return 45000.25 + seed + index / 8.0; }

std::unique_ptr<rpc::Binary> SampleBinary(int seed, int index) {
  return std::make_unique<rpc::Binary>(rpc::Binary{{0, static_cast<std::uint8_t>(seed), static_cast<std::uint8_t>(index), 0xFF, 0x80}});
}

void Fill(TBigItem& value, int seed, int depth) {
  value.id = SampleInteger(seed, 0);
  value.Name = SampleText("Name", seed);
  value.Status = SampleEnum<TStatus>(seed, 2);
  if (depth > 0) value.Tags.Reset(MakeSampleOf<TTags>(seed + 3, depth - 1));
  value.Picture.Reset(SampleBinary(seed, 4));
  value.Added = SampleDateTime(seed, 5);
  value.Active = SampleBoolean(seed, 6);
  value.Weight = SampleInt64(seed, 7);
}

void Fill(TItem& value, int seed, int depth) {
  value.id = SampleInteger(seed, 0);
  value.Name = SampleText("Name", seed);
  value.Status = SampleEnum<TStatus>(seed, 2);
  if (depth > 0) value.Tags.Reset(MakeSampleOf<TTags>(seed + 3, depth - 1));
  value.Picture.Reset(SampleBinary(seed, 4));
  value.Added = SampleDateTime(seed, 5);
  value.Active = SampleBoolean(seed, 6);
}

void Fill(TOptions& value, int seed, int) {
  value.Title = SampleText("Title", seed);
  value.Answer = SampleText("Answer", seed);
  value.Size = SampleInteger(seed, 2);
  value.Mode = SampleEnum<TStatus>(seed, 3);
}

void Fill(TFolder& value, int seed, int depth) {
  if (depth > 0) value.Items = MakeSampleOf<TItems>(seed + 0, depth - 1);
  value.Cover = SampleBinary(seed, 1);
  if (depth > 0) value.Parent = MakeSampleOf<TFolder>(seed + 2, depth - 1);
}

void Fill(TTags& value, int seed, int) {
  value.Resize(3);
  for (int i = 0; i < 3; ++i) value.SetItem(i, SampleEnum<TStatus>(seed, i));
}

void Fill(TItems& value, int seed, int depth) {
  value.Resize(3);
  value.SetItem(0, MakeSampleOf<TItem>(seed + 0, depth));
  value.SetItem(2, MakeSampleOf<TBigItem>(seed + 2, depth));
}

void Fill(TBlobs& value, int seed, int) {
  value.Resize(3);
  value.SetItem(0, SampleBinary(seed, 0));
  value.SetItem(2, SampleBinary(seed, 2));
}

std::unique_ptr<rpc::ComplexType> MakeSample(const rpc::TypeInfo& type, int seed, int depth) {
  using Maker = std::unique_ptr<rpc::ComplexType> (*)(int, int);
  static const std::map<std::string_view, Maker> makers{
    {"TBigItem", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> { return MakeSampleOf<TBigItem>(seed, depth); }},
    {"TItem", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> { return MakeSampleOf<TItem>(seed, depth); }},
    {"TOptions", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> { return MakeSampleOf<TOptions>(seed, depth); }},
    {"TFolder", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> { return MakeSampleOf<TFolder>(seed, depth); }},
    {"TTags", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> { return MakeSampleOf<TTags>(seed, depth); }},
    {"TItems", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> { return MakeSampleOf<TItems>(seed, depth); }},
    {"TBlobs", [](int seed, int depth) -> std::unique_ptr<rpc::ComplexType> { return MakeSampleOf<TBlobs>(seed, depth); }},
  };
  const auto it = makers.find(type.name);
  if (it == makers.end()) throw std::invalid_argument("no sample for " + std::string(type.name));
  return it->second(seed, depth);
}

rpc::Bytes Encode(const rpc::StructBase* value) {
  rpc::Bytes out;
  rpc::BinaryWriter writer(out);
  writer.WriteStruct("value", value);
  return out;
}

rpc::Bytes Encode(const rpc::ArrayBase* value) {
  rpc::Bytes out;
  rpc::BinaryWriter writer(out);
  writer.WriteArray("value", value);
  return out;
}

rpc::Bytes Encode(const rpc::Binary* value) {
  rpc::Bytes out;
  rpc::BinaryWriter writer(out);
  writer.WriteBinary("value", value);
  return out;
}

}  // namespace vex::contract::testing
