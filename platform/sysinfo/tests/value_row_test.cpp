/*
 * Tests how ValueRow looks up names without regard to case, how it reads missing and null values
 * as empty, and how each stored kind converts to text, a 64-bit or 32-bit integer, and a boolean.
 * Conversions that cannot succeed must throw lib::ConversionError.
 */
#include "vex/sysinfo/value_row.h"

#include <gtest/gtest.h>

#include "vex/lib/date_time.h"
#include "vex/lib/number_text.h"

namespace vex::sysinfo {
namespace {

// Setting a name that differs only in case replaces the value in place, so the row still holds one
// entry.
TEST(ValueRow, FindsTheFirstValueIgnoringCase) {
  ValueRow row;
  row.Set("MACAddress", std::string("first"));
  EXPECT_EQ(row.Text("macaddress"), "first");
  row.Set("MacAddress", std::string("replaced"));
  EXPECT_EQ(row.Values().size(), 1u);
  EXPECT_EQ(row.Text("MACADDRESS"), "replaced");
  EXPECT_EQ(row.Find("Other"), nullptr);
}

TEST(ValueRow, MissingAndNullValuesReadAsEmpty) {
  // "Null" is present with an empty Value while "Missing" is absent, and both must read the same
  // way.
  const ValueRow row{{"Null", Value{}}};
  for (const char* name : {"Null", "Missing"}) {
    EXPECT_TRUE(row.IsNull(name));
    EXPECT_EQ(row.Text(name), "");
    EXPECT_EQ(row.Integer(name), 0);
    EXPECT_EQ(row.Int64(name), 0);
    EXPECT_FALSE(row.Boolean(name));
  }
}

// When numberFails or booleanFails is set, that reading must throw, and the matching expected
// value is ignored.
struct ConversionCase {
  std::string name;
  Value value;
  std::string text;
  std::int64_t number = 0;
  bool numberFails = false;
  bool boolean = false;
  bool booleanFails = false;
};

// This lets gtest print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const ConversionCase& c) { return out << c.name; }

class ValueConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversion, ReadsAsEveryType) {
  const ConversionCase& c = GetParam();
  const ValueRow row{{"Field", c.value}};
  EXPECT_EQ(row.Text("Field"), c.text);
  if (c.numberFails)
    EXPECT_THROW(row.Int64("Field"), lib::ConversionError);
  else
    EXPECT_EQ(row.Int64("Field"), c.number);
  if (c.booleanFails)
    EXPECT_THROW(row.Boolean("Field"), lib::ConversionError);
  else
    EXPECT_EQ(row.Boolean("Field"), c.boolean);
}

// Plain text that is not a number fails both numeric and boolean reads. " 17179869184 " (2^34)
// reads trimmed and counts as true. Blank text reads as 0 and false. "TRUE" is a boolean but not a
// number. A date fails both numeric and boolean reads.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueConversion,
    ::testing::Values(ConversionCase{"TrimmedText", std::string("  Intel  "), "Intel", 0, true, false, true},
                    ConversionCase{"NumericText", std::string(" 17179869184 "), "17179869184", 17179869184, false, true},
                    ConversionCase{"BlankText", std::string("  "), "", 0},
                    ConversionCase{"BooleanText", std::string("TRUE"), "TRUE", 0, true, true},
                    ConversionCase{"Integer", std::int64_t{-5}, "-5", -5, false, true},
                    ConversionCase{"True", true, "True", 1, false, true},
                    ConversionCase{"False", false, "False", 0, false, false},
                    ConversionCase{"Date", lib::EncodeDateTime({2024, 2, 29, 13, 5}),
                                   "2024-02-29 13:05:00", 0, true, false, true}),
    [](const auto& info) { return info.param.name; });

TEST(ValueRow, IntegerOutsideThirtyTwoBitsIsAnError) {
  // 1 << 40 is 1099511627776, which fits Int64 but lies beyond the 32-bit range that Integer
  // returns.
  const ValueRow row{{"Size", std::int64_t{1} << 40}};
  EXPECT_EQ(row.Int64("Size"), std::int64_t{1} << 40);
  EXPECT_THROW(row.Integer("Size"), lib::ConversionError);
}

}  // namespace
}  // namespace vex::sysinfo
