/*
 * Tests the text-to-Variant converters, TrimVariant and SameVarValue with tables of cases. Empty
 * and blank texts are handled differently by each converter, malformed or out-of-range texts raise
 * lib::ConversionError, and SameVarValue compares two values by the rules of the VarType it is
 * given.
 */
#include "server/support/variant_conversions.h"

#include <gtest/gtest.h>

#include "vex/lib/number_text.h"

namespace vex {
namespace {

using lib::Variant;

// convert holds the converter under test, so one table covers the bool, integer, 64-bit and float
// readers.
struct ConversionCase {
  const char* name;
  Variant (*convert)(std::string_view);
  const char* text;
  Variant expected;
};

class TextToVariant : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(TextToVariant, Converts) {
  EXPECT_EQ(GetParam().convert(GetParam().text), GetParam().expected);
}

// For StrToVarBool the empty text is Null but a blank one is false; yes, True and 1 are true with
// blanks and case ignored. The number readers give Null for the empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToVariant,
    ::testing::Values(ConversionCase{"BoolYesWithBlanks", StrToVarBool, "  yes ", Variant(true)},
                      ConversionCase{"BoolTrueAnyCase", StrToVarBool, "True", Variant(true)},
                      ConversionCase{"BoolOne", StrToVarBool, "1", Variant(true)},
                      ConversionCase{"BoolNo", StrToVarBool, "no", Variant(false)},
                      ConversionCase{"BoolBlank", StrToVarBool, " ", Variant(false)},
                      ConversionCase{"BoolEmpty", StrToVarBool, "", Variant()},
                      ConversionCase{"Int", StrToVarInt, "-42", Variant(std::int32_t{-42})},
                      ConversionCase{"IntEmpty", StrToVarInt, "", Variant()},
                      ConversionCase{"Int64", StrToVarInt64, "9000000000",
                                     Variant(std::int64_t{9000000000})},
                      ConversionCase{"FloatWithPoint", StrToVarFloat, "1.5", Variant(1.5)},
                      ConversionCase{"FloatEmpty", StrToVarFloat, "", Variant()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextToVariantErrors, TextsThatDoNotConvertRaise) {
  EXPECT_THROW(StrToVarInt("12a"), lib::ConversionError);
  // 2147483648 is one above the largest int32, so a well-formed number out of range raises too.
  EXPECT_THROW(StrToVarInt("2147483648"), lib::ConversionError);
  // A comma is no decimal point here.
  EXPECT_THROW(StrToVarFloat("1,5"), lib::ConversionError);
  EXPECT_THROW(StrToVarInt64("x"), lib::ConversionError);
}

TEST(StrToVarDateTime, ReadsByTheFormatAndIsNullWhenBlank) {
  // A blank-only text gives Null here, unlike StrToVarBool; 31 February is refused as no real
  // date.
  EXPECT_EQ(StrToVarDateTime("  ", "yyyy-mm-dd"), Variant());
  EXPECT_EQ(StrToVarDateTime("26.11.2004 13:05", "dd.mm.yyyy hh:nn"),
            Variant(lib::EncodeDateTime({2004, 11, 26, 13, 5})));
  EXPECT_THROW(StrToVarDateTime("31.02.2004", "dd.mm.yyyy"), lib::ConversionError);
}

TEST(TrimVariant, TrimsTextsOnly) {
  // Only text values are trimmed, tab included; numbers and Null pass through unchanged.
  EXPECT_EQ(TrimVariant(Variant(" Intel\t")), Variant("Intel"));
  EXPECT_EQ(TrimVariant(Variant(std::int32_t{5})), Variant(std::int32_t{5}));
  EXPECT_EQ(TrimVariant(Variant()), Variant());
}

struct SameCase {
  const char* name;
  Variant value1;
  Variant value2;
  lib::VarType varType;
  bool same;
};

class SameVarValueTest : public ::testing::TestWithParam<SameCase> {};

TEST_P(SameVarValueTest, Compares) {
  EXPECT_EQ(SameVarValue(GetParam().value1, GetParam().value2, GetParam().varType),
            GetParam().same);
}

// Under Text, values compare trimmed and ignoring case, and Null equals the empty text; under
// number types, values compare by number, so int32 3 equals 3.0, Null equals only Null, and texts
// compare with case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameVarValueTest,
    ::testing::Values(
        SameCase{"TextTrimmedAnyCase", Variant(" Intel "), Variant("INTEL"), lib::VarType::Text,
                 true},
        SameCase{"TextDiffers", Variant("Intel"), Variant("AMD"), lib::VarType::Text, false},
        SameCase{"NullTextEqualsEmptyText", Variant(), Variant(""), lib::VarType::Text, true},
        SameCase{"NumbersByValue", Variant(std::int32_t{3}), Variant(3.0), lib::VarType::Integer,
                 true},
        SameCase{"Int64AgainstInt32", Variant(std::int64_t{7}), Variant(std::int32_t{8}),
                 lib::VarType::Int64, false},
        SameCase{"NullEqualsNull", Variant(), Variant(), lib::VarType::Integer, true},
        SameCase{"NullIsNotZero", Variant(), Variant(std::int32_t{0}), lib::VarType::Integer,
                 false},
        SameCase{"CaseCountsOutsideText", Variant("a"), Variant("A"), lib::VarType::Integer,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
