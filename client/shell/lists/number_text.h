// The text of a stored number as grids, editors and printouts show it, money included, and how
// many digits the boxes of money and rates take.
#pragma once

#include <QLocale>
#include <QString>
#include <string_view>

namespace vex::client {

// Whether the field holds an amount of money.
bool IsMoneyField(std::string_view field);
// The decimals a stored number shows: money the currency's two, any other number (a rate) every
// digit it holds.
int ShownDecimals(bool money);
// Money is written as the program's language writes it, whatever the machine's own forms: with the
// digits, decimal point and currency symbol of the language's main country ("€1,300.10" in English,
// "1 300,10 €" in French).
QLocale MoneyLocale();
// A stored number never in exponent form, with its decimals: money in MoneyLocale's form, any other
// number in the locale's.
QString NumberText(double value, bool money);

// What the symbol of a currency puts before and after an amount where the language writes it ("€"
// before in English, " €" after in French); nothing without a symbol.
struct MoneyAffixes {
  QString prefix;
  QString suffix;
};
MoneyAffixes MoneyAffixesOf(const QString& symbol);
// An amount of the currency of that symbol: its two decimals and the symbol ("€1,300.10",
// "1 300,10 €").
QString MoneyText(double value, const QString& symbol);

// An amount a box takes has at most 15 significant digits, which a double carries exactly and a
// money column (numeric(19,4)) keeps, and at most four decimals: what is typed is what is stored.
constexpr int kMoneyDigits = 15;
constexpr int kMoneyDecimals = 4;
// The largest amount a box of that many decimals takes (9999999999999.99 for two).
double LargestMoney(int decimals);

// The significant digits a rate's column keeps exactly, which its box takes: a real's six (a
// depreciation rate), a double precision's fifteen (an exchange rate).
int RateDigits(std::string_view field);

}  // namespace vex::client
