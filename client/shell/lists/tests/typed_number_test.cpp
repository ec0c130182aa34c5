// How the boxes of numbers read a whole typed text: the number it plainly writes, in English and
// in French forms, or the reason it is refused; never what remains once some characters are left
// out.
#include "client/shell/lists/typed_number.h"

#include <gtest/gtest.h>

#include <string>

namespace vex::client {
namespace {

// Each case gives the text typed and what its reading must be. Fields left out expect '.' as the
// decimal sign, no refusal, an empty plain form and the money limits, so a case of only a name and
// a text, as "EmptyIsNoNumber", expects a reading of nothing that is not refused.
struct TypedCase {
  const char* name;
  std::string typed;
  QChar decimal_sign = u'.';
  NumberRefusal refusal = NumberRefusal::kNone;
  const char* plain = "";  // the number read, when taken
  // NumberLimits{} keeps any count; NumberLimits{2, -1} keeps two decimals and any number of
  // digits, as a size box does in these cases.
  NumberLimits limits = kMoneyLimits;
};

// GoogleTest finds this by argument-dependent lookup and prints a case as its name in failure
// messages.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedNumberTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumberTest, ATextIsTheNumberItWritesOrRefusedSayingWhy) {
  const TypedCase& c = GetParam();
  // The typed text goes in as it is, so the blanks around it are part of what is tested, as
  // "EnglishGroupedByBlanks" shows.
  const TypedNumber read = ReadTypedNumber(QString::fromStdString(c.typed), c.decimal_sign, c.limits);
  EXPECT_EQ(read.refusal, c.refusal);
  EXPECT_EQ(read.plain.toStdString(), c.plain);
  // A text that reads two ways carries a plain form but is refused, so it too must give no value;
  // Value checks the refusal before the text.
  if (c.refusal != NumberRefusal::kNone || *c.plain == '\0') {
    EXPECT_EQ(read.Value(), std::nullopt);
  } else {
    // The expected value is Qt's reading of the expected plain form, the same conversion Value
    // makes, so exact equality holds: "1300.50" gives 1300.5.
    EXPECT_EQ(read.Value(), QString(c.plain).toDouble());
  }
}

// Cases in the French forms pass this as the decimal sign, and the group sign then is ".".
constexpr QChar kComma = u',';
using R = NumberRefusal;

// The cases expect the money limits to keep four decimals and fifteen significant digits, leaving
// out leading zeros and the zeros ending the decimals: "0000999999999999999.0000" is taken, while
// "999999999999999.9" is not. The order of checks shows: "12,5.3.1" is refused for its two points
// before its groups are looked at. "1.500" in a box of two decimals reads two ways, since its
// decimal reading 1,5 fits, while "1.555" is refused for its decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumberTest,
    ::testing::Values(
        TypedCase{"EmptyIsNoNumber", "  "}, TypedCase{"Plain", "1300.5", u'.', R::kNone, "1300.5"},
        TypedCase{"EnglishGroupedByCommas", "1,300.50", u'.', R::kNone, "1300.50"},
        TypedCase{"EnglishGroupedByBlanks", " 1 300.50 ", u'.', R::kNone, "1300.50"},
        TypedCase{"EnglishMillions", "1,300,000", u'.', R::kNone, "1300000"},
        TypedCase{"EnglishFrenchFormsAreRefused", "1.300,50", u'.', R::kGrouping},
        TypedCase{"EnglishCommaAsDecimalIsRefused", "12,5", u'.', R::kGrouping},
        TypedCase{"EnglishGroupsOfTwoAreRefused", "1,30,000", u'.', R::kGrouping},
        TypedCase{"EnglishTwoKindsOfGroupsAreRefused", "1,300 000", u'.', R::kGrouping},
        TypedCase{"EnglishSecondPoint", "1.5.0", u'.', R::kDecimalSigns},
        TypedCase{"EnglishMinus", "-1.5", u'.', R::kSign}, TypedCase{"Plus", "+1.5", u'.', R::kSign},
        TypedCase{"TrailingMinus", "1.5-", u'.', R::kSign}, TypedCase{"MinusSign", "\u22121.5", u'.', R::kSign},
        TypedCase{"Exponent", "1e5", u'.', R::kNotANumber}, TypedCase{"PointAlone", ".", u'.', R::kNotANumber},
        TypedCase{"OtherDigits", "\u0661\u0662", u'.', R::kNotANumber},
        TypedCase{"DecimalsOnly", ".5", u'.', R::kNone, "0.5"},
        TypedCase{"FifteenDigits", "999,999,999,999,999.00", u'.', R::kNone, "999999999999999.00"},
        TypedCase{"ZerosCarryNothing", "0000999999999999999.0000", u'.', R::kNone, "0000999999999999999.0000"},
        TypedCase{"FourDecimals", "99999999999.9999", u'.', R::kNone, "99999999999.9999"},
        TypedCase{"FifteenWholeDigits", "999999999999999", u'.', R::kNone, "999999999999999"},
        TypedCase{"LeastDecimal", "0.0001", u'.', R::kNone, "0.0001"},
        TypedCase{"SixteenDigits", "1000000000000000", u'.', R::kDigits},
        TypedCase{"FifteenAndADecimal", "999999999999999.9", u'.', R::kDigits},
        TypedCase{"SeveralPointsAndGroups", "12,5.3.1", u'.', R::kDecimalSigns},
        TypedCase{"SixteenWithDecimals", "123456789012.3456", u'.', R::kDigits},
        TypedCase{"FiveDecimals", "12.34567", u'.', R::kDecimals},
        TypedCase{"ARateHasNoLimit", "1.23456789", u'.', R::kNone, "1.23456789", NumberLimits{}},
        TypedCase{"BeyondADouble", "1" + std::string(400, '0'), u'.', R::kBeyond, "", NumberLimits{}},
        TypedCase{"NearerZeroThanADouble", "0." + std::string(400, '0') + "1", u'.', R::kBeyond, "", NumberLimits{}},
        TypedCase{"FrenchThousandsDot", "1.300,50", kComma, R::kNone, "1300.50"},
        TypedCase{"FrenchBlanks", "1 300,50", kComma, R::kNone, "1300.50"},
        TypedCase{"FrenchNarrowBlanks", "1\u202f300,50", kComma, R::kNone, "1300.50"},
        TypedCase{"FrenchNoBreakBlanks", "1\u00a0234\u00a0567,25", kComma, R::kNone, "1234567.25"},
        TypedCase{"FrenchKeypadPoint", "1300.5", kComma, R::kNone, "1300.5"},
        TypedCase{"FrenchPointBeforeThreeDigitsReadsTwoWays", "1.300", kComma, R::kTwoReadings, "1.300"},
        TypedCase{"FrenchPointAfterTwoDigitsReadsTwoWays", " 12.345 ", kComma, R::kTwoReadings, "12.345"},
        TypedCase{"FrenchPointAfterThreeDigitsReadsTwoWays", "999.000", kComma, R::kTwoReadings, "999.000"},
        TypedCase{"FrenchSizeReadsTwoWaysWithinItsDecimals", "1.500", kComma, R::kTwoReadings, "1.500",
                  NumberLimits{2, -1}},
        TypedCase{"FrenchSizeDecimalReadingBeyondItsDecimals", "1.555", kComma, R::kDecimals, "", NumberLimits{2, -1}},
        TypedCase{"FrenchSignBeforeTwoReadings", "-1.300", kComma, R::kSign},
        TypedCase{"FrenchLeadingZeroGroupsNoThousands", "0.300", kComma, R::kNone, "0.300"},
        TypedCase{"FrenchFourWholeDigitsGroupNoThousands", "1234.567", kComma, R::kNone, "1234.567"},
        TypedCase{"FrenchPointBeforeFourDigits", "1.3000", kComma, R::kNone, "1.3000"},
        TypedCase{"FrenchPointBeforeDecimalsOnly", ".300", kComma, R::kNone, "0.300"},
        TypedCase{"FrenchPointAfterBlankGroups", "1 300.500", kComma, R::kNone, "1300.500"},
        TypedCase{"FrenchKeypadLeastDecimal", "0.0001", kComma, R::kNone, "0.0001"},
        TypedCase{"EnglishPointBeforeThreeDigits", "1.300", u'.', R::kNone, "1.300"},
        TypedCase{"FrenchMillionsByDots", "1.300.000", kComma, R::kNone, "1300000"},
        TypedCase{"FrenchKeypadPointAfterGroups", "1 300.5", kComma, R::kNone, "1300.5"},
        TypedCase{"FrenchDecimalsOnly", ",25", kComma, R::kNone, "0.25"},
        TypedCase{"FrenchSecondComma", "1,300,50", kComma, R::kDecimalSigns},
        TypedCase{"FrenchPointAfterTheComma", "1,5.", kComma, R::kDecimalSigns},
        TypedCase{"FrenchEnglishForms", "1,300.50", kComma, R::kDecimalSigns},
        TypedCase{"FrenchDotsGroupingBadly", "1.5,", kComma, R::kGrouping},
        TypedCase{"FrenchDotsGroupingTwoDigits", "1.300.50", kComma, R::kGrouping},
        TypedCase{"FrenchMinus", "-1.5", kComma, R::kSign},
        TypedCase{"FrenchFiveDecimals", "1.23456", kComma, R::kDecimals},
        TypedCase{"FrenchExponent", "1.5e3", kComma, R::kNotANumber},
        TypedCase{"UnitDecimals", "1,234", kComma, R::kDecimals, "", NumberLimits{2, -1}}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

// Each reading of a text that reads two ways is written to read one way only, with what was typed
// around the number; the zeros ending the decimal reading carry nothing.
TEST(TwoReadingsTest, EachKeepsWhatIsTypedAroundTheNumber) {
  // Each case holds the number read alone, the text typed around it, and the two readings
  // TwoReadings must give, the thousands reading first and then the decimal one.
  const struct {
    const char* number;
    const char* typed;
    const char* thousands;
    const char* decimal;
  } cases[] = {{"1.300", "1.300 Go", "1300 Go", "1,3 Go"},
               {"12.000", "12.000", "12000", "12"},
               {"1.050", "1.050\u00a0\u20ac", "1050\u00a0\u20ac", "1,05\u00a0\u20ac"}};
  for (const auto& one : cases) {
    const TypedNumber read = ReadTypedNumber(one.number, kComma);
    // ASSERT ends the test at once here, since TwoReadings is meant only for a result refused as
    // reading two ways.
    ASSERT_EQ(read.refusal, NumberRefusal::kTwoReadings) << one.number;
    // The decimal reading drops the zeros ending its decimals, and the decimal sign too when every
    // decimal is a zero: "12.000" reads "12", and "1.050" reads "1,05".
    EXPECT_EQ(TwoReadings(read, QString::fromUtf8(one.typed), kComma),
              (QStringList{QString::fromUtf8(one.thousands), QString::fromUtf8(one.decimal)}));
  }
}

}  // namespace
}  // namespace vex::client
