// A small hand-written class family with the shape the generator gives contract classes:
// a root struct, a derived struct, an object array, a scalar array and an enumeration.
#pragma once

#include <string>

#include "platform/rpc/array.h"
#include "platform/rpc/bytes.h"
#include "platform/rpc/class_registry.h"

namespace vex::rpc::testing {

enum class TColor : std::uint8_t { Red = 0, Blue = 2 };  // ordinal 1 reserved
const EnumInfo& EnumInfoOf(TColor);

class TShape;
class TNumbers final : public ScalarArray<std::int32_t> {
 public:
  static const TypeInfo kType;
  const TypeInfo& Type() const override { return kType; }
  using ScalarArray::AddItem;
};

class TShapes final : public ObjectArray<TShape> {
 public:
  static const TypeInfo kType;
  const TypeInfo& Type() const override { return kType; }
  using ObjectArray::Add;
  using ObjectArray::AddItem;
};

class TShape : public StructBase {
 public:
  static const TypeInfo kType;
  const TypeInfo& Type() const override { return kType; }
  void Assign(const ComplexType& source) override;
  void WriteFields(ValueWriter& writer) const override;
  void ReadFields(ValueReader& reader) override;

  std::string Name;
  std::int64_t Weight = 0;
  TColor Color = TColor::Red;
  AutoCreate<TNumbers> Numbers;
  std::unique_ptr<TShapes> Children;
  std::unique_ptr<Binary> Picture;
};

class TCircle final : public TShape {
 public:
  static const TypeInfo kType;
  const TypeInfo& Type() const override { return kType; }
  void Assign(const ComplexType& source) override;
  void WriteFields(ValueWriter& writer) const override;
  void ReadFields(ValueReader& reader) override;

  double Radius = 0;
  bool Filled = false;
};

// A class the registry knows that is no shape.
class TOther final : public StructBase {
 public:
  static const TypeInfo kType;
  const TypeInfo& Type() const override { return kType; }
  void Assign(const ComplexType& source) override { RequireAssignable(source, kType, *this); }
  void WriteFields(ValueWriter&) const override {}
  void ReadFields(ValueReader&) override {}
};

const ClassRegistry& TestRegistry();

// The bytes `value` writes as a struct.
Bytes Encode(const StructBase* value);

}  // namespace vex::rpc::testing
