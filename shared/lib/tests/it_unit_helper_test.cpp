/*
 * Tests ITUnitHelper, which holds an integer count and writes it as a number with a unit, or reads
 * such text back. The unit is in powers of 1024 or 1000, chosen automatically or fixed by the
 * exponent. Each setter shapes how Text() renders the stored value. SetText parses a number and an
 * optional unit text into the value, and throws ConversionError on bad text without changing it.
 * An attached editor is told of each change that alters the shown text.
 */
#include "vex/lib/it_unit_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"

#include <cmath>

#include "vex/lib/number_text.h"

namespace vex::lib {
namespace {

// 2^30, used to build a value of about 114.98 binary giga.
constexpr std::int64_t kGiB = std::int64_t{1} << 30;

struct TextCase {
  const char* name;
  BaseUnit base;
  bool autoExponent;
  Power exponent;  // when not automatic
  // The stored value is multiplied by this before a unit is chosen. For example, 2400 at scale
  // 1000000 is 2.4e9, written "2.4 GHz".
  std::int32_t scale;
  std::int64_t value;
  const char* expected;
};

class ITUnitTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ITUnitTextTest, WritesValueAndUnit) {
  const TextCase& c = GetParam();
  ITUnitHelper helper;
  helper.SetBase(c.base);
  helper.SetExponent(c.exponent);
  helper.SetScale(c.scale);
  helper.SetAutoExponent(c.autoExponent);
  // The hertz texts replace the byte texts only in the row with scale 1000000, so every other row
  // keeps the default byte names.
  for (auto [power, text] : {std::pair{Power::Zero, "Hz"}, {Power::Kilo, "KHz"}, {Power::Mega, "MHz"},
                             {Power::Giga, "GHz"}, {Power::Tera, "THz"}, {Power::Peta, "PHz"}}) {
    if (c.scale == 1000000) helper.SetUnitText(power, text);
  }
  helper.SetIntValue(c.value);
  EXPECT_EQ(helper.Text(), c.expected);
}

// Worked values: 1536/1024 is 1.5 KB. 1294566/1048576 is about 1.234594, which rounds to four
// decimals as 1.2346. 1024 at a fixed Mega is 0.0009765625, which rounds to 0.001, trailing zeros
// dropped. 114.98 GB lies above the round limit of 100, so its fraction is cut, not rounded to
// 115. 5e18 in decimal units is 5000 of the largest unit, peta.
INSTANTIATE_TEST_SUITE_P(
    Cases, ITUnitTextTest,
    ::testing::Values(
        TextCase{"Zero", BaseUnit::Hexidecimal, true, Power::Mega, 1, 0, "0 Bytes"},
        TextCase{"KiloAndAHalf", BaseUnit::Hexidecimal, true, Power::Mega, 1, 1536, "1.5 KB"},
        TextCase{"FourDecimalsShortestForm", BaseUnit::Hexidecimal, false, Power::Mega, 1, 1294566, "1.2346 MB"},
        TextCase{"AboveRoundLimitCutNotRounded", BaseUnit::Hexidecimal, true, Power::Mega, 1,
                 static_cast<std::int64_t>(114.98 * kGiB), "114 GB"},
        TextCase{"DecimalGiga", BaseUnit::Decimal, true, Power::Mega, 1, 2000000000, "2 GB"},
        TextCase{"ScaledMegahertz", BaseUnit::Decimal, true, Power::Mega, 1000000, 2400, "2.4 GHz"},
        TextCase{"LargestUnitForHugeValues", BaseUnit::Decimal, true, Power::Mega, 1, 5'000'000'000'000'000'000,
                 "5000 PB"},
        TextCase{"FixedExponentKeepsSmallValues", BaseUnit::Hexidecimal, false, Power::Mega, 1, 1024, "0.001 MB"},
        TextCase{"ZeroScaleShowsZero", BaseUnit::Hexidecimal, true, Power::Mega, 0, 123456789, "0 Bytes"}),
    CaseName());

// A new helper uses powers of 1024 at a fixed Mega exponent, with byte unit texts and a round
// limit of 100.
TEST(ITUnitHelper, DefaultsAreBinaryMegaWithByteTexts) {
  const ITUnitHelper helper;
  EXPECT_EQ(helper.Base(), BaseUnit::Hexidecimal);
  EXPECT_EQ(helper.Exponent(), Power::Mega);
  EXPECT_EQ(helper.ZeroText(), "Bytes");
  EXPECT_EQ(helper.TerraText(), "TB");
  EXPECT_EQ(helper.RoundLimit(), 100);
  EXPECT_FALSE(helper.AutoExponent());
}

// A unit in the text overrides the exponent, so "2 MB" moves it from Kilo to Mega and stores 2 x
// 1048576. Text without a unit reuses the current exponent, and blank text stores 0.
TEST(ITUnitHelper, TextWithUnitSetsExponentAndValue) {
  ITUnitHelper helper;
  helper.SetExponent(Power::Kilo);
  helper.SetText("2 MB");
  EXPECT_EQ(helper.Exponent(), Power::Mega);
  EXPECT_EQ(helper.IntValue(), 2097152);
  helper.SetText(" 3 ");
  EXPECT_EQ(helper.Exponent(), Power::Mega);
  EXPECT_EQ(helper.IntValue(), 3145728);
  helper.SetText("  ");
  EXPECT_EQ(helper.IntValue(), 0);
}

// With the zero-power text set to "B", "2 KB" still reads as Kilo because the longer text "KB" is
// matched before "B".
TEST(ITUnitHelper, LongerUnitTextsAreTriedFirst) {
  ITUnitHelper helper;
  helper.SetUnitText(Power::Zero, "B");
  helper.SetText("2 KB");
  EXPECT_EQ(helper.Exponent(), Power::Kilo);
  EXPECT_EQ(helper.IntValue(), 2048);
}

// 1.0001 KB is 1024.1024, truncated to 1024, so reading the unit value back gives exactly 1.0.
TEST(ITUnitHelper, UnitValueTruncatesTowardZero) {
  ITUnitHelper helper;
  helper.SetExponent(Power::Kilo);
  helper.SetUnitValue(1.0001);
  EXPECT_EQ(helper.IntValue(), 1024);
  EXPECT_DOUBLE_EQ(helper.UnitValue(), 1.0);
}

// Under the default point separator "1,5" is no number. A refused text leaves the stored 5
// untouched.
TEST(ITUnitHelper, TextThatIsNoNumberRaisesAndKeepsTheValue) {
  ITUnitHelper helper;
  helper.SetIntValue(5);
  EXPECT_THROW(helper.SetText("abc MB"), ConversionError);
  EXPECT_THROW(helper.SetText("1,5 MB"), ConversionError);
  EXPECT_EQ(helper.IntValue(), 5);
}

// A caller whose locale writes a decimal comma gives it: the texts write it and read it.
TEST(ITUnitHelper, TextsWriteAndReadTheGivenDecimalSeparator) {
  ITUnitHelper helper;
  helper.SetDecimalSeparator(",");
  helper.SetAutoExponent(true);
  // 1536 is 1.5 KB written with the comma. The 114.98 GB value is still cut to whole units above
  // the round limit.
  helper.SetIntValue(1536);
  EXPECT_EQ(helper.Text(), "1,5 KB");
  helper.SetIntValue(static_cast<std::int64_t>(114.98 * kGiB));
  EXPECT_EQ(helper.Text(), "114 GB");
  // 2.25 x 1048576 = 2359296. A second comma makes the text invalid, and the value stays.
  helper.SetText("2,25 MB");
  EXPECT_EQ(helper.IntValue(), 2359296);
  EXPECT_EQ(helper.Text(), "2,25 MB");
  EXPECT_THROW(helper.SetText("1,5,5 MB"), ConversionError);
  EXPECT_EQ(helper.IntValue(), 2359296);
}

// With scale 0 the text shows 0, and reading text does not divide by the scale, so the stored 7
// survives. The "MB" in the text still changes the unit shown.
TEST(ITUnitHelper, ZeroScaleNeverDivides) {
  ITUnitHelper helper;
  helper.SetIntValue(7);
  helper.SetScale(0);
  helper.SetAutoExponent(true);
  EXPECT_EQ(helper.Text(), "0 Bytes");
  helper.SetText("3 MB");
  EXPECT_EQ(helper.IntValue(), 7);
  EXPECT_EQ(helper.Text(), "0 MB");
}

class MockEditor : public IITUnitEditImplementor {
public:
  MOCK_METHOD(void, ValueChanged, (), (override));
  MOCK_METHOD(void, UnitTextsChanged, (), (override));
};

// StrictMock fails on any call not expected, so each block lists the exact calls and their order.
TEST(ITUnitHelper, TellsItsEditorOfChanges) {
  ::testing::StrictMock<MockEditor> editor;
  ITUnitHelper helper(&editor);
  {
    ::testing::InSequence order;
    // A new unit text is reported first, then the value, whose shown text now reads differently.
    EXPECT_CALL(editor, UnitTextsChanged());
    EXPECT_CALL(editor, ValueChanged());
  }
  helper.SetUnitText(Power::Giga, "GiB");
  ::testing::Mock::VerifyAndClearExpectations(&editor);
  {
    ::testing::InSequence order;
    EXPECT_CALL(editor, UnitTextsChanged());
    EXPECT_CALL(editor, ValueChanged());
  }
  helper.SetDecimalSeparator(",");
  ::testing::Mock::VerifyAndClearExpectations(&editor);

  // Each of these four setters reports one value change and no unit text change.
  EXPECT_CALL(editor, ValueChanged()).Times(4);
  helper.SetIntValue(1);
  helper.SetBase(BaseUnit::Decimal);
  helper.SetScale(10);
  helper.SetRoundLimit(50);
}

}  // namespace
}  // namespace vex::lib
