// The text of a stored number as grids, editors and printouts show it, money included.
#pragma once

#include <QString>
#include <string_view>

namespace vex::client {

// Whether the field holds an amount of money.
bool IsMoneyField(std::string_view field);
// The decimals a stored number shows: money the currency's two, any other number (a rate) every
// digit it holds.
int ShownDecimals(bool money);
// A stored number in the locale's form, never in exponent form, with its decimals.
QString NumberText(double value, bool money);

// What shows before and after an amount of the currency of that symbol, where the locale writes
// the symbol ("€" before in English, " €" after in French); nothing without a symbol.
struct MoneyAffixes {
  QString prefix;
  QString suffix;
};
MoneyAffixes MoneyAffixesOf(const QString& symbol);
// An amount of the currency of that symbol: its two decimals and the symbol ("€1,300.10",
// "1 300,10 €").
QString MoneyText(double value, const QString& symbol);

}  // namespace vex::client
