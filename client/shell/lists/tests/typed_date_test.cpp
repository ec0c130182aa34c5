// A date typed into a date box: the language's forms, ISO, an optional time of day, and texts that
// are no date.
#include "client/shell/lists/typed_date.h"

#include <gtest/gtest.h>

namespace vex::client {
namespace {

// One row of the table: the locale, the typed text, the expected date and the expected time. An
// invalid date means the text must be refused. A time is expected only when the text carries one.
struct DateCase {
  const char* name;
  QLocale locale;
  QString typed;
  QDate date;  // invalid: refused
  std::optional<QTime> time = std::nullopt;
};

// Makes gtest print a case by its name rather than by its bytes.
void PrintTo(const DateCase& c, std::ostream* out) { *out << c.name; }

class TypedDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(TypedDateTest, ReadsTheLanguagesFormsAndIsoAndNothingElse) {
  const DateCase& c = GetParam();
  const std::optional<TypedDate> read = ReadTypedDate(c.typed, c.locale);
  // For refused cases only the absence of a date is checked. The streamed message is built only
  // when the assertion fails, that is when read holds a date, and it shows the date wrongly
  // accepted.
  if (!c.date.isValid()) {
    EXPECT_FALSE(read) << read->date.toString(Qt::ISODate).toStdString();
    return;
  }
  ASSERT_TRUE(read);
  EXPECT_EQ(read->date, c.date);
  // Cases without a time expect nullopt, so a date alone must not come back with a midnight time.
  EXPECT_EQ(read->time, c.time);
}

const QLocale kEnglish = QLocale::c();  // the program's English where the system names no language
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kAmerican(QLocale::English, QLocale::UnitedStates);
const QDate kEve(2026, 12, 24);

// Accepted forms include long and short month names in any case, an unaccented French month, dots,
// compact ISO, and two-digit years read as 2026. Refused texts are joined words, impossible days,
// months and hours, too few parts, a three-digit year, a trailing word, a blank, and a
// 100000-digit string.
INSTANTIATE_TEST_SUITE_P(
    Forms, TypedDateTest,
    ::testing::Values(
        DateCase{"EnglishShort", kEnglish, "24 Dec 2026", kEve},
        DateCase{"EnglishLowerCaseAndLongMonth", kEnglish, "24 december 2026", kEve},
        DateCase{"EnglishLong", kEnglish, "Thursday, 24 December 2026", kEve},
        DateCase{"EnglishNumeric", kEnglish, "24/12/2026", kEve}, DateCase{"Iso", kEnglish, "2026-12-24", kEve},
        DateCase{"IsoCompact", kEnglish, "20261224", kEve},
        DateCase{"SpacesAround", kEnglish, "  24   Dec  2026 ", kEve},
        DateCase{"FrenchShort", kFrench, "24/12/2026", kEve}, DateCase{"FrenchDots", kFrench, "24.12.2026", kEve},
        DateCase{"FrenchMonthName", kFrench, QString::fromUtf8("24 déc. 2026"), kEve},
        DateCase{"FrenchMonthWithoutAccent", kFrench, "24 DEC 2026", kEve},
        DateCase{"FrenchIso", kFrench, "2026-12-24", kEve}, DateCase{"FrenchTwoDigitYear", kFrench, "24/12/26", kEve},
        DateCase{"AmericanOrder", kAmerican, "12/24/26", kEve},
        DateCase{"AmericanLong", kAmerican, "December 24, 2026", kEve},
        DateCase{"FrenchWithTime", kFrench, "24/12/2026 09:30", kEve, QTime(9, 30)},
        DateCase{"EnglishWithSeconds", kEnglish, "24 Dec 2026 21:30:15", kEve, QTime(21, 30, 15)},
        DateCase{"AmericanAfternoon", kAmerican, "12/24/26 9:30 PM", kEve, QTime(21, 30)},
        DateCase{"IsoWithTime", kEnglish, "2026-12-24T09:30:00", kEve, QTime(9, 30)},
        DateCase{"SpacesSwallowed", kEnglish, "24Dec2026", QDate()},
        DateCase{"NoSuchDay", kFrench, "31/02/2026", QDate()}, DateCase{"NoSuchMonth", kEnglish, "2026-13-02", QDate()},
        DateCase{"NoSuchHour", kFrench, "24/12/2026 25:00", QDate()}, DateCase{"AWord", kEnglish, "tomorrow", QDate()},
        DateCase{"TwoParts", kEnglish, "24 Dec", QDate()}, DateCase{"ThreeDigitYear", kFrench, "24/12/202", QDate()},
        DateCase{"TrailingWord", kFrench, "24 Dec 2026 x", QDate()}, DateCase{"Empty", kEnglish, " ", QDate()},
        DateCase{"Huge", kEnglish, QString(100000, u'1'), QDate()}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::client
