// The duration and IT-unit editors' rules, as tables of what is shown, typed and taken.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <stdexcept>

#include "client/shell/lists/duration_value.h"
#include "client/shell/lists/gradient_bands.h"
#include "client/shell/lists/it_unit_field.h"
#include "vex/lib/number_text.h"

namespace vex::client {
namespace {

// Gives each instantiated case its name field as the generated test name. The names must therefore
// keep to letters, digits and underscores.
struct Named {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

// One shown duration: the minutes stored, the biggest unit offered and the text expected.
struct MinutesCase {
  const char* name;
  std::int32_t minutes;
  TimeUnit biggest;
  const char* shown;
};
// Makes failure messages print only the case name instead of the struct's raw bytes.
void PrintTo(const MinutesCase& c, std::ostream* out) { *out << c.name; }

class DurationShownTest : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(DurationShownTest, ShowsTheLargestWholeUnitAndGivesTheMinutesBack) {
  const MinutesCase& c = GetParam();
  DurationValue duration;
  duration.SetBiggestUnit(c.biggest);
  duration.SetMinutes(c.minutes);
  EXPECT_EQ(duration.Text(), c.shown);
  // The text is built from the minutes without losing any: the minutes read back unchanged.
  EXPECT_EQ(duration.GetMinutes(), c.minutes);
}

// A month counts 30 days and a year 365. So 86400 minutes (60 days) is 2 Months, and 525600 is 1
// Year even with Month as the biggest unit offered. 90 minutes is no whole hour and stays in
// minutes. 2147483640 divides by 60 into 35791394 hours but not by 1440, while 2147483647 divides
// by neither.
INSTANTIATE_TEST_SUITE_P(
    Minutes, DurationShownTest,
    ::testing::Values(MinutesCase{"Day", 1440, TimeUnit::kYear, "1 Day"},
                    MinutesCase{"Hour", 60, TimeUnit::kYear, "1 Hour"},
                    MinutesCase{"Zero", 0, TimeUnit::kYear, "0 Minutes"}, MinutesCase{"Negative", -5, TimeUnit::kYear, "-5 Minutes"},
                    MinutesCase{"YearBeyondTheBiggestOffered", 525600, TimeUnit::kMonth, "1 Year"},
                    MinutesCase{"Months", 86400, TimeUnit::kYear, "2 Months"},
                    MinutesCase{"Week", 10080, TimeUnit::kYear, "1 Week"},
                    MinutesCase{"NinetyMinutes", 90, TimeUnit::kYear, "90 Minutes"},
                    MinutesCase{"LargestMinutes", 2147483647, TimeUnit::kYear, "2147483647 Minutes"},
                    MinutesCase{"LargeHours", 2147483640, TimeUnit::kYear, "35791394 Hours"}),
    Named{});

struct TypedCase {
  const char* name;
  const char* typed;
  const char* completed;
  std::int64_t minutes;
};
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class DurationTypedTest : public ::testing::TestWithParam<TypedCase> {};

// The box shows days when the user types.
TEST_P(DurationTypedTest, CompletesTheUnitAndTakesTheCount) {
  const TypedCase& c = GetParam();
  DurationValue duration;
  // 2880 minutes shows as 2 Days, so Days is the unit that an entry without a unit of its own
  // keeps.
  duration.SetMinutes(2880);
  const std::string completed = duration.Completed(c.typed);
  EXPECT_EQ(completed, c.completed);
  // Whatever the completion produces must still match the editor's own pattern, or the box would
  // not accept it.
  EXPECT_TRUE(std::regex_match(completed, std::regex(duration.Pattern())));
  duration.Take(completed);
  EXPECT_EQ(duration.GetMinutes(), c.minutes);
}

// "3 W" completes from its capital first letter to Weeks, and 3 times 10080 is 30240. A lowercase
// w matches no unit name, so the shown Days stays and gives 3 times 1440, which is 4320. A cleared
// box completes to 0 in the shown unit.
INSTANTIATE_TEST_SUITE_P(
    Typed, DurationTypedTest,
    ::testing::Values(TypedCase{"UnitFromItsFirstLetter", "3 W", "3 Weeks", 30240},
                    TypedCase{"CompletionIsCaseSensitive", "3 w", "3 Days", 4320},
                    TypedCase{"NoUnitKeepsTheShownOne", "7", "7 Days", 10080},
                    TypedCase{"WholeUnitStays", "5 Hours", "5 Hours", 300},
                    TypedCase{"SingularUnitStays", "1 Week", "1 Week", 10080},
                    TypedCase{"OneIsNamedInTheSingular", "1 H", "1 Hour", 60},
                    TypedCase{"ClearedBoxIsZero", "", "0 Days", 0}),
    Named{});

struct RefusedCase {
  const char* name;
  std::int32_t before;  // minutes
  const char* typed;
  bool overflow;  // else not a number
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class DurationRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// A refused entry leaves the count and its unit as they were: the unit it names is not taken alone.
TEST_P(DurationRefusedTest, ARefusedEntryKeepsTheCountAndItsUnit) {
  const RefusedCase& c = GetParam();
  DurationValue duration;
  duration.SetMinutes(c.before);
  const std::string before = duration.Text();
  // Overflows raise std::overflow_error, and text that is not a number raises
  // lib::ConversionError.
  if (c.overflow)
    EXPECT_THROW(duration.Take(c.typed), std::overflow_error);
  else
    EXPECT_THROW(duration.Take(c.typed), lib::ConversionError);
  // After either failure, the text and minutes are the ones from before the entry.
  EXPECT_EQ(duration.Text(), before);
  EXPECT_EQ(duration.GetMinutes(), c.before);
}

// The 20-digit count is beyond int64. 3000000000 fits int64 but not the int32 minutes. 5000 Years
// is 2628000000 minutes, beyond the int32 maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Refused, DurationRefusedTest,
    ::testing::Values(RefusedCase{"CountBeyond64Bits", 120, "99999999999999999999 Minutes", true},
                      RefusedCase{"CountBeyond32Bits", 10080, "3000000000 Minutes", true},
                      RefusedCase{"MinutesBeyond32Bits", 1440, "5000 Years", true},
                      RefusedCase{"NotANumber", 1440, "x Weeks", false}),
    Named{});

TEST(DurationValueTest, BadCountsAndOverflowsFail) {
  DurationValue duration;
  duration.SetMinutes(1440);
  EXPECT_THROW(duration.Take("x Weeks"), lib::ConversionError);
  EXPECT_EQ(duration.UnitValue(), 1) << "the count is kept";
  EXPECT_EQ(duration.DisplayUnit(), TimeUnit::kDay) << "and so is its unit";
  // The int32 maximum itself is accepted as minutes and fits.
  duration.Take("2147483647 Minutes");
  EXPECT_EQ(duration.GetMinutes(), 2147483647) << "the largest period is taken";
  EXPECT_TRUE(duration.Fits());
  // Setting the count and unit directly is not checked. 2147483647 hours is beyond the int32
  // minutes, so Fits reports false and reading the minutes throws.
  duration.SetUnitValue(2147483647);
  duration.SetDisplayUnit(TimeUnit::kHour);
  EXPECT_FALSE(duration.Fits());
  EXPECT_THROW(duration.GetMinutes(), std::overflow_error);
}

TEST(DurationValueTest, UnitBoundsKeepTheDisplayUnitBetweenThem) {
  DurationValue monitor;
  // The namer decides each unit's text. This one lowercases the first letter of the English name,
  // and the pattern below then lists those lowercase names.
  monitor.SetUnitNamer([](TimeUnit unit, std::int64_t count) {
    std::string name = EnglishUnitName(unit, count);
    name[0] = static_cast<char>(std::tolower(name[0]));
    return name;
  });
  monitor.SetBiggestUnit(TimeUnit::kMonth);
  // With Month as the biggest unit, years are left out of the pattern: a count, exactly one
  // whitespace, then an optional unit name in either number.
  EXPECT_EQ(monitor.Pattern(), "\\d+\\s{1}(minutes|minute|hours|hour|days|day|weeks|week|months|month)?");
  monitor.SetMinutes(2880);
  // Raising the smallest unit to Week moves the display unit up to it, and the count of 2 is kept
  // as it was.
  monitor.SetSmallestUnit(TimeUnit::kWeek);
  EXPECT_EQ(monitor.DisplayUnit(), TimeUnit::kWeek);
  EXPECT_EQ(monitor.UnitValue(), 2) << "the count stays";
  // Lowering the biggest unit below the smallest pulls the smallest down with it, and the display
  // unit follows, so the smallest never sits above the biggest.
  monitor.SetBiggestUnit(TimeUnit::kHour);
  EXPECT_EQ(monitor.SmallestUnit(), TimeUnit::kHour);
  EXPECT_EQ(monitor.DisplayUnit(), TimeUnit::kHour);
}

// A language whose nought is singular, whose month has one name for any count and whose year's
// singular ends another unit's name nowhere but as a word of its own.
std::string FrenchLikeName(TimeUnit unit, std::int64_t count) {
  // The two arrays follow the TimeUnit values from minute to year. Counts from -1 to 1 take the
  // singular, so 0 is singular.
  static const char* const kOne[] = {"minute", "heure", "jour", "semaine", "mois", "an"};
  static const char* const kMany[] = {"minutes", "heures", "jours", "semaines", "mois", "ans"};
  const auto index = static_cast<std::size_t>(unit);
  return count >= -1 && count <= 1 ? kOne[index] : kMany[index];
}

TEST(DurationValueTest, EachCountIsNamedAsTheLanguageNamesIt) {
  DurationValue duration;
  duration.SetUnitNamer(FrenchLikeName);
  const struct {
    std::int32_t minutes;
    const char* shown;
  } shown[] = {{0, "0 minute"}, {1, "1 minute"}, {2, "2 minutes"}, {10080, "1 semaine"}, {20160, "2 semaines"},
               {43200, "1 mois"}, {86400, "2 mois"}, {525600, "1 an"}, {1051200, "2 ans"}};
  for (const auto& c : shown) {
    duration.SetMinutes(c.minutes);
    EXPECT_EQ(duration.Text(), c.shown);
  }
  const struct {
    const char* typed;
    const char* completed;
    std::int64_t minutes;
  } typed[] = {{"1 s", "1 semaine", 10080}, {"3 s", "3 semaines", 30240}, {"2 mois", "2 mois", 86400},
               {"1 an", "1 an", 525600}, {"3 ans", "3 ans", 1576800}, {"1 semaines", "1 semaines", 10080}};
  for (const auto& c : typed) {
    const std::string completed = duration.Completed(c.typed);
    EXPECT_EQ(completed, c.completed);
    EXPECT_TRUE(std::regex_match(completed, std::regex(duration.Pattern()))) << completed;
    duration.Take(completed);
    EXPECT_EQ(duration.GetMinutes(), c.minutes) << c.typed;
  }
  // The last entry, "1 semaines", is shown back in the singular once taken.
  EXPECT_EQ(duration.Text(), "1 semaine") << "the count named as the language names it once taken";
}

struct UnitCase {
  const char* name;
  lib::BaseUnit base;
  std::optional<std::int64_t> field;
  const char* shown;
};
void PrintTo(const UnitCase& c, std::ostream* out) { *out << c.name; }

class ITUnitShownTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(ITUnitShownTest, ShowsTheFieldWithItsUnit) {
  const UnitCase& c = GetParam();
  ITUnitField field;
  // Hexidecimal here steps by 1024, and the automatic exponent picks the unit from the value.
  field.Helper().SetBase(c.base);
  field.Helper().SetAutoExponent(true);
  field.SetFieldValue(c.field);
  EXPECT_EQ(field.Shown(), c.shown);
}

constexpr std::int64_t kGiB = std::int64_t{1} << 30;

// 1536 is 1.5 times 1024. 114.98 GiB shows as 114 GB, cut rather than rounded to 115. In decimal
// base, 2000000000 is 2 GB. 3 shifted left by 50 bits is 3 PB.
INSTANTIATE_TEST_SUITE_P(
    Fields, ITUnitShownTest,
    ::testing::Values(UnitCase{"NullIsAnEmptyBox", lib::BaseUnit::Hexidecimal, std::nullopt, ""},
                    UnitCase{"ZeroIsZeroBytes", lib::BaseUnit::Hexidecimal, 0, "0 Bytes"},
                    UnitCase{"KilobyteAndAHalf", lib::BaseUnit::Hexidecimal, 1536, "1.5 KB"},
                    UnitCase{"AboveTheRoundLimitDecimalsAreCut", lib::BaseUnit::Hexidecimal,
                             static_cast<std::int64_t>(114.98 * kGiB), "114 GB"},
                    UnitCase{"DecimalGigabytes", lib::BaseUnit::Decimal, 2000000000, "2 GB"},
                    UnitCase{"Petabytes", lib::BaseUnit::Hexidecimal, 3 * (kGiB << 20), "3 PB"}),
    Named{});

TEST(ITUnitFieldTest, TypedTextsBecomeTheFieldsValue) {
  ITUnitField field;
  int changes = 0;
  field.on_changed = [&] { ++changes; };
  // Without the automatic exponent the unit in use is MB. 1024 bytes is 0.0009765625 MB, shown as
  // 0.001.
  field.SetFieldValue(1024);
  EXPECT_EQ(field.Shown(), "0.001 MB") << "the exponent in use without the automatic choice";
  struct Typed {
    const char* text;
    std::optional<std::int64_t> value;
    const char* shown;
  };
  // A typed unit becomes the one in use. "3" has no unit, so it takes the MB then in use: 3 times
  // 1048576. An empty text clears the value to null.
  for (const Typed& typed : {Typed{"2 MB", 2097152, "2 MB"}, Typed{"3", 3145728, "3 MB"},
                             Typed{"1.5 GB", 1610612736, "1.5 GB"}, Typed{"", std::nullopt, ""}}) {
    EXPECT_EQ(field.Take(typed.text), typed.value) << typed.text;
    EXPECT_EQ(field.Shown(), typed.shown) << typed.text;
  }
  EXPECT_GT(changes, 0);
  // The unit in use is now GB, left by the 1.5 GB entry, so 5 bytes shows as 0 GB.
  field.SetFieldValue(5);
  EXPECT_THROW(field.Take("x MB"), lib::ConversionError);
  EXPECT_EQ(field.Helper().IntValue(), 5) << "a failed entry changes no value";
  EXPECT_EQ(field.Shown(), "0 GB") << "nor the unit";
}

// Decimal sizes, as disks have: exabytes are typed and the largest 64-bit quantity is the limit.
TEST(ITUnitFieldTest, SizesUpToTheLargestIntegerAreTakenAndBeyondRefused) {
  ITUnitField field;
  field.Helper().SetBase(lib::BaseUnit::Decimal);
  field.Helper().SetExponent(lib::Power::Giga);
  field.SetFieldValue(2000000000);
  // 9 EB is 9e18, just under the int64 maximum of about 9.22e18. 9300 PB is 9.3e18, above that
  // maximum, so it is refused with std::out_of_range.
  EXPECT_EQ(field.Take("9 EB"), 9'000'000'000'000'000'000);
  EXPECT_EQ(field.Take("2 GB"), 2000000000);
  EXPECT_THROW(field.Take("9300 PB"), std::out_of_range);
  EXPECT_EQ(field.Helper().IntValue(), 2000000000);
  EXPECT_EQ(field.Shown(), "2 GB") << "the unit of the refused entry is not taken";
}

// In a language that writes a decimal comma the box shows it and takes it.
TEST(ITUnitFieldTest, TheDecimalSeparatorIsTheFormattersOwn) {
  ITUnitField field;
  field.Helper().SetDecimalSeparator(",");
  field.SetFieldValue(1536);
  // 1536 bytes is 0.00146484375 MB, shown rounded as 0,0015 with the comma separator.
  EXPECT_EQ(field.Shown(), "0,0015 MB");
  EXPECT_EQ(field.Take("1,5 GB"), 1610612736);
  EXPECT_EQ(field.Shown(), "1,5 GB");
}

TEST(ITUnitFieldTest, UnitTextsAreTakenLiterally) {
  ITUnitField field;
  // The unit text holds parentheses, which a pattern would read as a group, yet the entry still
  // matches it character for character.
  field.Helper().SetUnitText(lib::Power::Mega, "M(i)B");
  EXPECT_EQ(field.Take("12 M(i)B"), 12 * 1048576);
  EXPECT_EQ(field.Shown(), "12 M(i)B");
}

TEST(GradientBandsTest, BandsFollowTheLargestChannelDifference) {
  // The colours are packed with red in the low byte: 15780262 unpacks to 166, 201, 240, and
  // 12937777 to 49, 106, 197.
  const Rgb begin = RgbOf(15780262), end = RgbOf(12937777);
  EXPECT_EQ(begin, (Rgb{166, 201, 240}));
  // The largest channel difference is red's 166 - 49 = 117. That gives 118 bands, one per step
  // counting both ends, each 585 / 117 = 5 thick.
  const std::vector<GradientBand> bar = GradientBands(585, begin, end);
  ASSERT_EQ(bar.size(), 118u);
  EXPECT_EQ(bar.front().thickness, 5);
  EXPECT_EQ(bar.front().colour, begin);
  // Band 1 moves each channel by its difference times 1/117. Red drops by 1, while green's 95/117
  // and blue's 43/117 truncate to 0.
  EXPECT_EQ(bar[1].colour, (Rgb{165, 201, 240})) << "each channel steps with truncating division";
  EXPECT_EQ(bar.back().start, 117 * 5);
  // A zero width gives no bands, and equal colours leave no difference to step through.
  EXPECT_TRUE(GradientBands(0, begin, end).empty());
  EXPECT_EQ(GradientBands(10, begin, begin).size(), 1u) << "one colour is one band";
}

}  // namespace
}  // namespace vex::client
