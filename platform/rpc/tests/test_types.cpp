/*
 * Gives the test classes their run-time descriptions, field copying and streaming. Each kType
 * names its class, gives a factory and, for TCircle only, an ancestor. TestRegistry registers all
 * five types. Each struct's WriteFields and ReadFields must cover the same fields in the same
 * name-sorted order, because the binary encoding carries no names.
 */
#include "platform/rpc/tests/test_types.h"

#include "platform/rpc/binary_writer.h"

namespace vex::rpc::testing {

namespace {
// An ordinal indexes this table: Red is 0, Blue is 2, and the empty name holds the place of the
// reserved ordinal 1.
constexpr std::string_view kColorNames[] = {"Red", "", "Blue"};
constexpr EnumInfo kColorInfo{"TColor", kColorNames};
}  // namespace

const EnumInfo& EnumInfoOf(TColor) { return kColorInfo; }

const TypeInfo TNumbers::kType{"TNumbers", nullptr, &CreateInstance<TNumbers>};
const TypeInfo TShapes::kType{"TShapes", nullptr, &CreateInstance<TShapes>};
const TypeInfo TShape::kType{"TShape", nullptr, &CreateInstance<TShape>};
// With TShape as its ancestor, DerivesFrom accepts a TCircle where a TShape is declared, but not
// the reverse.
const TypeInfo TCircle::kType{"TCircle", &TShape::kType, &CreateInstance<TCircle>};
const TypeInfo TOther::kType{"TOther", nullptr, &CreateInstance<TOther>};

void TShape::Assign(const ComplexType& source) {
  // The class is checked before anything is copied, so a refused source leaves this object as it
  // was.
  RequireAssignable(source, kType, *this);
  if (&source == this) return;
  const auto& from = static_cast<const TShape&>(source);
  Name = from.Name;
  Weight = from.Weight;
  Color = from.Color;
  // Numbers is assigned into the object already here, while Children and Picture get fresh clones,
  // so the copy shares no sub-object with the source.
  Numbers->Assign(*from.Numbers);
  Children = CloneOf(from.Children.get());
  Picture = CloneOf(from.Picture.get());
}

// Stream order: all fields, inherited ones included, sorted by name.
void TShape::WriteFields(ValueWriter& writer) const {
  writer.WriteArray("Children", Children.get());
  WriteEnumValue(writer, "Color", Color);
  writer.WriteString("Name", Name);
  writer.WriteArray("Numbers", &*Numbers);
  writer.WriteBinary("Picture", Picture.get());
  writer.WriteInt64("Weight", Weight);
}

void TShape::ReadFields(ValueReader& reader) {
  Children = ReadArrayOf<TShapes>(reader, "Children");
  Color = ReadEnumValue<TColor>(reader, "Color");
  Name = reader.ReadString("Name");
  // The array read is handed to the AutoCreate field through Reset.
  Numbers.Reset(ReadArrayOf<TNumbers>(reader, "Numbers"));
  Picture = reader.ReadBinary("Picture");
  Weight = reader.ReadInt64("Weight");
}

void TCircle::Assign(const ComplexType& source) {
  RequireAssignable(source, kType, *this);
  if (&source == this) return;
  // The base part's own class check passes because TCircle derives from TShape, and then the cast
  // below holds.
  TShape::Assign(source);
  const auto& from = static_cast<const TCircle&>(source);
  Radius = from.Radius;
  Filled = from.Filled;
}

void TCircle::WriteFields(ValueWriter& writer) const {
  // The derived class writes its whole sorted list itself, with Filled and Radius placed among the
  // base fields by name, instead of calling TShape::WriteFields.
  writer.WriteArray("Children", Children.get());
  WriteEnumValue(writer, "Color", Color);
  writer.WriteBoolean("Filled", Filled);
  writer.WriteString("Name", Name);
  writer.WriteArray("Numbers", &*Numbers);
  writer.WriteBinary("Picture", Picture.get());
  // Radius is a double, and WriteDateTime is the writer's call that takes a double.
  writer.WriteDateTime("Radius", Radius);
  writer.WriteInt64("Weight", Weight);
}

// Reads in exactly the order WriteFields wrote.
void TCircle::ReadFields(ValueReader& reader) {
  Children = ReadArrayOf<TShapes>(reader, "Children");
  Color = ReadEnumValue<TColor>(reader, "Color");
  Filled = reader.ReadBoolean("Filled");
  Name = reader.ReadString("Name");
  Numbers.Reset(ReadArrayOf<TNumbers>(reader, "Numbers"));
  Picture = reader.ReadBinary("Picture");
  Radius = reader.ReadDateTime("Radius");
  Weight = reader.ReadInt64("Weight");
}

const ClassRegistry& TestRegistry() {
  // The static is built once, on the first call, even when several threads reach it together.
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    for (const TypeInfo* type : {&TShape::kType, &TCircle::kType, &TOther::kType, &TShapes::kType, &TNumbers::kType})
      r.RegisterType(*type);
    return r;
  }();
  return registry;
}

// The bytes of a lone WriteStruct, which tests compare to see whether two structs stream alike.
Bytes Encode(const StructBase* value) {
  Bytes out;
  BinaryWriter writer(out);
  writer.WriteStruct("value", value);
  return out;
}

}  // namespace vex::rpc::testing
