// Money as the program's language writes it, whatever the machine's own forms, and what the boxes
// of money read.
#include "client/shell/lists/number_text.h"

#include <gtest/gtest.h>

#include "client/shell/lists/typed_number.h"

namespace vex::client {
namespace {

// The default locale as the program sets it for its language on a machine of that locale: the
// machine's own forms where it speaks the language, and the plain C forms for English.
struct MoneyCase {
  const char* name;
  QLocale program;
  QString amount;  // 1234567.5 in a grid
  QString euros;   // 1300.1 with the symbol €
  QString typed;   // a text a box takes for 1234567.25
};

void PrintTo(const MoneyCase& c, std::ostream* out) { *out << c.name; }

// An amount as a box of money reads it.
std::optional<double> TypedMoney(const QString& typed) {
  return ReadTypedNumber(typed, MoneyLocale().decimalPoint().front(), kMoneyLimits).Value();
}

class MoneyTextTest : public ::testing::TestWithParam<MoneyCase> {
 protected:
  MoneyTextTest() { QLocale::setDefault(GetParam().program); }
  ~MoneyTextTest() override { QLocale::setDefault(before_); }

 private:
  QLocale before_;
};

TEST_P(MoneyTextTest, MoneyIsWrittenAndReadAsTheLanguageWritesIt) {
  const MoneyCase& c = GetParam();
  EXPECT_EQ(NumberText(1234567.5, true), c.amount);
  EXPECT_EQ(MoneyText(1300.1, QString::fromUtf8("\u20ac")), c.euros);
  EXPECT_EQ(MoneyText(1300.1, QString()), NumberText(1300.1, true)) << "no symbol";
  EXPECT_EQ(TypedMoney(c.typed), 1234567.25);
  EXPECT_EQ(TypedMoney(c.amount), 1234567.5) << "what the grid shows";
}

const QString kEnglishAmount = "1,234,567.50";
const QString kEnglishEuros = QString::fromUtf8("\u20ac1,300.10");
const QString kFrenchAmount = QString::fromUtf8("1\u202f234\u202f567,50");
const QString kFrenchEuros = QString::fromUtf8("1\u202f300,10\u00a0\u20ac");

INSTANTIATE_TEST_SUITE_P(
    Languages, MoneyTextTest,
    ::testing::Values(
        MoneyCase{"EnglishOnAMachineOfNoLanguage", QLocale::c(), kEnglishAmount, kEnglishEuros, "1234567.25"},
        MoneyCase{"EnglishOnAnAmericanMachine", QLocale(QLocale::English, QLocale::UnitedStates), kEnglishAmount,
                  kEnglishEuros, "1,234,567.25"},
        MoneyCase{"EnglishOnAnIndianMachine", QLocale(QLocale::English, QLocale::India), kEnglishAmount, kEnglishEuros,
                  "1,234,567.25"},
        MoneyCase{"EnglishOnAnIrishMachine", QLocale(QLocale::English, QLocale::Ireland), kEnglishAmount, kEnglishEuros,
                  "1234567.25"},
        MoneyCase{"FrenchOnAFrenchMachine", QLocale(QLocale::French, QLocale::France), kFrenchAmount, kFrenchEuros,
                  "1234567,25"},
        MoneyCase{"FrenchOnACanadianMachine", QLocale(QLocale::French, QLocale::Canada), kFrenchAmount, kFrenchEuros,
                  "1 234 567,25"},
        MoneyCase{"FrenchOnASwissMachine", QLocale(QLocale::French, QLocale::Switzerland), kFrenchAmount, kFrenchEuros,
                  QString::fromUtf8("1\u00a0234\u00a0567,25")}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return info.param.name; });

// The largest amount of two decimals is one a box of money takes again as it shows it.
TEST(MoneyTypedTest, TheLargestAmountShownIsTakenAgain) {
  const QLocale before;
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(LargestMoney(2), 9999999999999.99);
  EXPECT_EQ(TypedMoney(NumberText(LargestMoney(2), true)), LargestMoney(2));
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace vex::client
