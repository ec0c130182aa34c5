/*
 * Checks BinaryWriter's byte layout for each kind of value, and BinaryReader's handling of a round
 * trip and of malformed input. Encoding cases write one value and compare the exact little-endian
 * bytes. SampleShape builds a nested object that Encode and Decode pass through twice to prove the
 * bytes are stable. Bad-input cases build raw bytes with ByteBuilder, often through ShapeWith, to
 * place a bad value at a chosen field, and compare the exact StreamError text. ReaderOptions
 * switches on the depth limit and the text checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/rpc/binary_reader.h"
#include "platform/rpc/binary_writer.h"
#include "platform/rpc/errors.h"
#include "platform/rpc/tests/error_text.h"
#include "platform/rpc/tests/byte_builder.h"
#include "platform/rpc/tests/test_types.h"

namespace vex::rpc::testing {
namespace {

// One value written through a ValueWriter, and the exact bytes it must produce.
struct EncodingCase {
  std::string name;
  std::function<void(ValueWriter&)> write;
  Bytes expected;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class SerializerEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(SerializerEncoding, WritesLittleEndianBytes) {
  Bytes out;
  BinaryWriter writer(out);
  GetParam().write(writer);
  EXPECT_EQ(out, GetParam().expected);
}

// The trailing zero byte checks that a Binary keeps zeros rather than ending at them.
Binary TwoBytes() { return Binary{{0xAB, 0x00}}; }

INSTANTIATE_TEST_SUITE_P(
    All, SerializerEncoding,
    ::testing::Values(
        EncodingCase{"NegativeInteger", [](ValueWriter& w) { w.WriteInteger("v", -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        EncodingCase{"Int64", [](ValueWriter& w) { w.WriteInt64("v", 0x0102030405060708); },
                     {8, 7, 6, 5, 4, 3, 2, 1}},
        EncodingCase{"BooleanTrue", [](ValueWriter& w) { w.WriteBoolean("v", true); }, {1, 0, 0, 0}},
        EncodingCase{"DateTime", [](ValueWriter& w) { w.WriteDateTime("v", 1.5); },
                     {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        EncodingCase{"EmptyString", [](ValueWriter& w) { w.WriteString("v", ""); }, {0, 0, 0, 0}},
        EncodingCase{"Utf8String", [](ValueWriter& w) { w.WriteString("v", "\xC3\xA9"); }, {2, 0, 0, 0, 0xC3, 0xA9}},
        EncodingCase{"Enum", [](ValueWriter& w) { WriteEnumValue(w, "v", TColor::Blue); }, {2, 0, 0, 0}},
        EncodingCase{"AbsentBinary", [](ValueWriter& w) { w.WriteBinary("v", nullptr); }, {0}},
        EncodingCase{"Binary", [](ValueWriter& w) { const Binary b = TwoBytes(); w.WriteBinary("v", &b); },
                     {1, 2, 0, 0, 0, 0xAB, 0x00}},
        EncodingCase{"AbsentStruct", [](ValueWriter& w) { w.WriteStruct("v", nullptr); }, {0}},
        EncodingCase{"EmptyArray", [](ValueWriter& w) { const TNumbers a; w.WriteArray("v", &a); }, {1, 0, 0, 0, 0}}),
    [](const auto& info) { return info.param.name; });

// Covers a multi-byte UTF-8 name, a weight that needs more than 32 bits, an enum, an array, a
// Binary containing 0 and 255, and children mixing a subclass, a null element and a plain TShape.
std::unique_ptr<TShape> SampleShape() {
  auto shape = std::make_unique<TShape>();
  shape->Name = "root \xE2\x82\xAC";
  shape->Weight = -(std::int64_t{1} << 40);
  shape->Color = TColor::Blue;
  shape->Numbers->AddItem(7);
  shape->Numbers->AddItem(-1);
  shape->Picture = std::make_unique<Binary>(Binary{{0, 1, 2, 255}});
  shape->Children = std::make_unique<TShapes>();
  auto& circle = static_cast<TCircle&>(*shape->Children->GetItem(shape->Children->AddItem(std::make_unique<TCircle>())));
  circle.Radius = 2.25;
  circle.Filled = true;
  circle.Name = "inner";
  shape->Children->AddItem(nullptr);
  shape->Children->Add().Name = "plain";
  return shape;
}

// Reads one struct that must be `declared` or derive from it; the bytes carry the actual class
// name.
std::unique_ptr<StructBase> Decode(const Bytes& bytes, const TypeInfo& declared = TShape::kType,
                                   const ReaderOptions& options = {}) {
  BinaryReader reader(bytes, TestRegistry(), options);
  return reader.ReadStruct("value", declared);
}

TEST(SerializerRoundTrip, NestedObjectsKeepClassesAbsentElementsAndBytes) {
  const auto shape = SampleShape();
  const Bytes bytes = Encode(shape.get());
  const auto read = Decode(bytes);
  ASSERT_NE(read, nullptr);
  // Re-encoding what was read must give the same bytes, so nothing was lost or reordered.
  EXPECT_EQ(Encode(read.get()), bytes);
  const auto& children = *static_cast<TShape&>(*read).Children;
  ASSERT_EQ(children.Count(), 3);
  EXPECT_NE(dynamic_cast<const TCircle*>(children.GetItem(0)), nullptr);
  EXPECT_EQ(children.GetItem(1), nullptr);
  EXPECT_EQ(children.GetItem(2)->Type().name, "TShape");
}

TEST(SerializerRoundTrip, AbsentStructReadsAsNull) {
  EXPECT_EQ(Decode(Bytes{0}), nullptr);
}

TEST(SerializerRoundTrip, ReservedOrdinalInsideTheRangeIsKept) {
  // Ordinal 1 is inside TColor's range 0 to 2 and is kept as read, while 3 is refused below.
  const Bytes input = ByteBuilder().U32(1);
  BinaryReader reader(input, TestRegistry(), {});
  EXPECT_EQ(reader.ReadEnum("v", EnumInfoOf(TColor{})), 1);
}

struct BadInputCase {
  std::string name;
  Bytes input;
  std::string error;
  ReaderOptions options{};
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class SerializerBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(SerializerBadInput, RaisesItsError) {
  EXPECT_EQ(ErrorTextOf<StreamError>([] { Decode(GetParam().input, TShape::kType, GetParam().options); }),
            GetParam().error);
}

// Drops the final byte, so the last 4-byte value has only 3 bytes left.
Bytes Truncated() {
  Bytes bytes = Encode(SampleShape().get());
  bytes.pop_back();
  return bytes;
}

// A TShape header, then `rest` at the place of its first field (Children).
Bytes ShapeWith(ByteBuilder rest) { return ByteBuilder().U8(1).Str("TShape").Append(rest.bytes()); }

// Each level is a present TShape whose Children array is present with a count of 1, so the next
// level follows as its only element.
Bytes NestedChildren(int depth) {
  ByteBuilder b;
  for (int i = 0; i < depth; ++i) b.U8(1).Str("TShape").U8(1).U32(1);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    All, SerializerBadInput,
    ::testing::Values(
        BadInputCase{"Truncated", Truncated(), "Unexpected end of stream: 4 bytes needed, 3 left"},
        BadInputCase{"EmptyInput", {}, "Unexpected end of stream: 1 bytes needed, 0 left"},
        BadInputCase{"PresenceFlagTwo", {2}, "Invalid presence flag 2"},
        BadInputCase{"UnknownClass", ByteBuilder().U8(1).Str("TNope"), "Unknown class \"TNope\" in stream"},
        BadInputCase{"UnrelatedClass", ByteBuilder().U8(1).Str("TOther"),
                     "Unexpected class \"TOther\" in stream where \"TShape\" is expected"},
        BadInputCase{"ClassNameTooLong", ByteBuilder().U8(1).Str(std::string(257, 'T')), "Invalid string length 257"},
        BadInputCase{"ClassNameBeyondEnd", ByteBuilder().U8(1).U32(20).Text("TShape"), "Invalid string length 20"},
        BadInputCase{"ArrayCountBeyondRemainingBytes", ShapeWith(ByteBuilder().U8(1).U32(0x7FFFFFFF)),
                     "Invalid array count 2147483647 for TShapes"},
        BadInputCase{"NegativeArrayCount", ShapeWith(ByteBuilder().U8(1).U32(0xFFFFFFFF)),
                     "Invalid array count -1 for TShapes"},
        BadInputCase{"OrdinalOutOfRange", ShapeWith(ByteBuilder().U8(0).U32(256)), "Invalid ordinal 256 for TColor"},
        BadInputCase{"OrdinalJustPastRange", ShapeWith(ByteBuilder().U8(0).U32(3)), "Invalid ordinal 3 for TColor"},
        BadInputCase{"StringLengthBeyondEnd", ShapeWith(ByteBuilder().U8(0).U32(0).U32(100).Text("ab")),
                     "Invalid string length 100"},
        BadInputCase{"BinaryLengthBeyondEnd",
                     ShapeWith(ByteBuilder().U8(0).U32(0).U32(0).U8(0).U8(1).U32(50)), "Invalid binary length 50"},
        BadInputCase{"NegativeBinaryLength",
                     ShapeWith(ByteBuilder().U8(0).U32(0).U32(0).U8(0).U8(1).U32(0xFFFFFFF0)), "Invalid binary length -16"},
        BadInputCase{"NestingTooDeep", NestedChildren(40), "Nesting deeper than 10 levels", ReaderOptions{.max_depth = 10}},
        BadInputCase{"StringNotUtf8", ShapeWith(ByteBuilder().U8(0).U32(0).Str("ab\x80")),
                     "The value of \"Name\" is not text: byte 3 (0x80) is not UTF-8", ReaderOptions{.texts_only = true}},
        BadInputCase{"StringWithNul", ShapeWith(ByteBuilder().U8(0).U32(0).Str(std::string("a\0b", 3))),
                     "The value of \"Name\" is not text: byte 2 is a NUL", ReaderOptions{.texts_only = true}}),
    [](const auto& info) { return info.param.name; });

TEST(SerializerBadInput, BooleanOtherThanZeroOrOneIsRefused) {
  const Bytes input = ByteBuilder().U32(2);
  BinaryReader reader(input, TestRegistry(), {});
  // Booleans take 4 bytes, and only 0 and 1 are accepted.
  EXPECT_THROW(reader.ReadBoolean("v"), StreamError);
}

// A reader that does not ask for text, or was told to take any, keeps a String's bytes as they came.
TEST(SerializerTexts, AnyBytesAreKeptWhereNoTextIsAskedFor) {
  // Without texts_only, a non-UTF-8 string is kept. TakeAnyText lifts the check for this reader,
  // so both bad strings read back as they came.
  const Bytes input = ByteBuilder().Str("\x80").Str(std::string("a\0b", 3)).Str("\x80");
  BinaryReader reader(input, TestRegistry(), {});
  EXPECT_EQ(reader.ReadString("v"), "\x80");
  BinaryReader texts(input, TestRegistry(), ReaderOptions{.texts_only = true});
  texts.TakeAnyText();
  EXPECT_EQ(texts.ReadString("v"), "\x80");
  EXPECT_EQ(texts.ReadString("v"), std::string("a\0b", 3));
}

TEST(SerializerBadInput, NegativeStringLengthReadsAsEmpty) {
  const Bytes input = ByteBuilder().U32(0xFFFFFFFF);
  BinaryReader reader(input, TestRegistry(), {});
  // A length of -1 gives an empty string, and its 4 length bytes are still consumed, leaving
  // nothing.
  EXPECT_EQ(reader.ReadString("v"), "");
  EXPECT_EQ(reader.Remaining(), 0u);
}

}  // namespace
}  // namespace vex::rpc::testing
