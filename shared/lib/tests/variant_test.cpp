/*
 * Checks each Variant type's code, text form and blankness, and the conversions to integer and
 * date-time, including the cases that raise ConversionError.
 */
#include "vex/lib/variant.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

struct VariantCase {
  const char* name;
  Variant value;
  VarType type;
  std::string text;
  bool blank;
};

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

// Blank holds for null and for text made only of white space, and VarToStr still returns that
// white space unchanged.
TEST_P(VariantTest, HasItsTypeCodeTextAndBlankness) {
  EXPECT_EQ(GetParam().value.Type(), GetParam().type);
  EXPECT_EQ(VarToStr(GetParam().value), GetParam().text);
  EXPECT_EQ(VarIsBlank(GetParam().value), GetParam().blank);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantTest,
    ::testing::Values(VariantCase{"Null", Variant(), VarType::Null, "", true},
                    VariantCase{"Integer", Variant(-42), VarType::Integer, "-42", false},
                    VariantCase{"Int64", Variant(std::int64_t{5'000'000'000}), VarType::Int64, "5000000000", false},
                    VariantCase{"Double", Variant(1.25), VarType::Double, "1.25", false},
                    VariantCase{"Boolean", Variant(true), VarType::Boolean, "True", false},
                    VariantCase{"Date", Variant(DateTime{38317}), VarType::Date, "2004-11-26", false},
                    VariantCase{"DateTime", Variant(DateTime{38317.5}), VarType::Date, "2004-11-26 12:00:00", false},
                    VariantCase{"Text", Variant("abc"), VarType::Text, "abc", false},
                    VariantCase{"BlankText", Variant(" \t "), VarType::Text, " \t ", true}),
    CaseName());

// Pins the numeric value of each VarType, so reordering or renumbering the enum fails here.
TEST(Variant, TypeCodesAreTheStoredOnes) {
  EXPECT_EQ(static_cast<int>(VarType::Integer), 3);
  EXPECT_EQ(static_cast<int>(VarType::Double), 5);
  EXPECT_EQ(static_cast<int>(VarType::Date), 7);
  EXPECT_EQ(static_cast<int>(VarType::Text), 8);
  EXPECT_EQ(static_cast<int>(VarType::Boolean), 11);
  EXPECT_EQ(static_cast<int>(VarType::Int64), 20);
}

TEST(Variant, VarToIntConvertsOrRaises) {
  EXPECT_EQ(VarToInt(Variant()), 0);
  EXPECT_EQ(VarToInt(Variant("17")), 17);
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(VarToInt(Variant(2.5)), 2);
  EXPECT_EQ(VarToInt(Variant(3.5)), 4);
  EXPECT_EQ(VarToInt(Variant(true)), 1);
  EXPECT_THROW(VarToInt(Variant("seven")), ConversionError);
  // A value outside the 32-bit range raises rather than being cut.
  EXPECT_THROW(VarToInt(Variant(std::int64_t{5'000'000'000})), ConversionError);
}

// Numbers convert directly, while text and null both raise ConversionError, even when the text is
// a well-formed date.
TEST(Variant, DateTimeFromNumbersButNotFromText) {
  EXPECT_EQ(VarToDateTime(Variant(2)), DateTime{2});
  EXPECT_THROW(VarToDateTime(Variant("2004-11-26")), ConversionError);
  EXPECT_THROW(VarToDateTime(Variant()), ConversionError);
}

}  // namespace
}  // namespace vex::lib
