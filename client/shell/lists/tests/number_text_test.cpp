// Money as the program's language writes it, whatever the machine's own forms, and what the boxes
// of money take.
#include "client/shell/lists/number_text.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(MoneyFromText(c.typed), 1234567.25);
  EXPECT_EQ(MoneyFromText(c.amount), 1234567.5) << "what the grid shows";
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

// What a box of money takes: fifteen significant digits, four decimals, no sign, the language's
// forms.
TEST(MoneyTypedTest, ABoxTakesWhatADoubleCarriesAndTheColumnKeeps) {
  const QLocale before;
  QLocale::setDefault(QLocale::c());
  struct Typed {
    const char* text;
    bool taken;
  };
  for (const Typed& typed : {Typed{"", true}, Typed{"999999999999999", true}, Typed{"999,999,999,999,999.00", true},
                             Typed{"0000999999999999999.0000", true}, Typed{"99999999999.9999", true},
                             Typed{"0.0001", true}, Typed{".5", true}, Typed{"1000000000000000", false},
                             Typed{"999999999999999.9", false}, Typed{"123456789012.3456", false},
                             Typed{"12.34567", false}, Typed{"-12", false}, Typed{"1e5", false}, Typed{"12,5.3.1", false},
                             Typed{"12,5", true}}) {
    EXPECT_EQ(IsMoneyText(typed.text), typed.taken) << typed.text;
  }
  EXPECT_EQ(MoneyFromText("999,999,999,999,999.00"), 999999999999999.0);
  EXPECT_EQ(MoneyFromText(""), std::nullopt);
  EXPECT_EQ(MoneyFromText("12.34567"), std::nullopt);
  EXPECT_EQ(LargestMoney(2), 9999999999999.99);
  EXPECT_TRUE(IsMoneyText(NumberText(LargestMoney(2), true)));
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace vex::client
