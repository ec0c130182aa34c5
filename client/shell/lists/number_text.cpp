#include "client/shell/lists/number_text.h"

#include <cfloat>
#include <cmath>

#include "vex/data/names.h"

namespace vex::client {

bool IsMoneyField(std::string_view field) {
  for (std::string_view money : {"Cost", "SalvageValue", "EstimatedCost"}) {
    if (data::EqualsIgnoringCase(field, money)) return true;
  }
  return false;
}

int ShownDecimals(bool money) { return money ? 2 : QLocale::FloatingPointShortest; }

// The program's language is the default locale's; English keeps the plain C forms of a machine
// that names no language.
QLocale MoneyLocale() {
  const QLocale::Language language = QLocale().language();
  return QLocale(language == QLocale::C ? QLocale::English : language);
}

QString NumberText(double value, bool money) {
  return (money ? MoneyLocale() : QLocale()).toString(value, 'f', ShownDecimals(money));
}

// The language places the symbol, as its own currency texts do; the amount between is ours.
MoneyAffixes MoneyAffixesOf(const QString& symbol) {
  if (symbol.isEmpty()) return {};
  const QLocale locale = MoneyLocale();
  const QString amount = locale.toString(1.0, 'f', 2);
  const QString shown = locale.toCurrencyString(1.0, symbol, 2);
  const qsizetype at = shown.indexOf(amount);
  if (at < 0) return {symbol, {}};
  return {shown.left(at), shown.mid(at + amount.size())};
}

QString MoneyText(double value, const QString& symbol) {
  const MoneyAffixes affixes = MoneyAffixesOf(symbol);
  return affixes.prefix + NumberText(value, true) + affixes.suffix;
}

double LargestMoney(int decimals) { return std::pow(10.0, kMoneyDigits - decimals) - std::pow(10.0, -decimals); }

int RateDigits(std::string_view field) {
  return data::EqualsIgnoringCase(field, "DepreciationRate") ? FLT_DIG : DBL_DIG;
}

}  // namespace vex::client
