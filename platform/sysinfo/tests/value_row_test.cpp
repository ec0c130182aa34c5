#include "vex/sysinfo/value_row.h"

#include <gtest/gtest.h>

#include "vex/lib/date_time.h"
#include "vex/lib/number_text.h"

namespace vex::sysinfo {
namespace {

TEST(ValueRow, FindsTheFirstValueIgnoringCase) {
  ValueRow row;
  row.set("MACAddress", std::string("first"));
  EXPECT_EQ(row.text("macaddress"), "first");
  row.set("MacAddress", std::string("replaced"));
  EXPECT_EQ(row.values().size(), 1u);
  EXPECT_EQ(row.text("MACADDRESS"), "replaced");
  EXPECT_EQ(row.find("Other"), nullptr);
}

TEST(ValueRow, MissingAndNullValuesReadAsEmpty) {
  const ValueRow row{{"Null", Value{}}};
  for (const char* name : {"Null", "Missing"}) {
    EXPECT_TRUE(row.isNull(name));
    EXPECT_EQ(row.text(name), "");
    EXPECT_EQ(row.integer(name), 0);
    EXPECT_EQ(row.int64(name), 0);
    EXPECT_FALSE(row.boolean(name));
  }
}

struct ConversionCase {
  std::string name;
  Value value;
  std::string text;
  std::int64_t number = 0;
  bool numberFails = false;
  bool boolean = false;
  bool booleanFails = false;
};

std::ostream& operator<<(std::ostream& out, const ConversionCase& c) { return out << c.name; }

class ValueConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversion, ReadsAsEveryType) {
  const ConversionCase& c = GetParam();
  const ValueRow row{{"Field", c.value}};
  EXPECT_EQ(row.text("Field"), c.text);
  if (c.numberFails)
    EXPECT_THROW(row.int64("Field"), lib::ConversionError);
  else
    EXPECT_EQ(row.int64("Field"), c.number);
  if (c.booleanFails)
    EXPECT_THROW(row.boolean("Field"), lib::ConversionError);
  else
    EXPECT_EQ(row.boolean("Field"), c.boolean);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueConversion,
    testing::Values(ConversionCase{"TrimmedText", std::string("  Intel  "), "Intel", 0, true, false, true},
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
  const ValueRow row{{"Size", std::int64_t{1} << 40}};
  EXPECT_EQ(row.int64("Size"), std::int64_t{1} << 40);
  EXPECT_THROW(row.integer("Size"), lib::ConversionError);
}

}  // namespace
}  // namespace vex::sysinfo
