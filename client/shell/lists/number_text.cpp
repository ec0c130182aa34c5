#include "client/shell/lists/number_text.h"

#include <algorithm>
#include <cmath>

#include "vex/data/names.h"

namespace vex::client {

namespace {

// A money text without its group separators.
QString Ungrouped(const QString& text, const QLocale& locale) {
  const QString group = locale.groupSeparator();
  const bool blank = group.size() == 1 && group.front().isSpace();
  QString digits;
  for (const QChar c : text) {
    if (!(blank ? c.isSpace() : group.contains(c))) digits += c;
  }
  return digits;
}

bool AllDigits(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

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

bool IsMoneyText(const QString& text) {
  const QLocale locale = MoneyLocale();
  const QString digits = Ungrouped(text, locale);
  const qsizetype point = digits.indexOf(locale.decimalPoint());
  const QString whole = point < 0 ? digits : digits.left(point);
  const QString decimals = point < 0 ? QString() : digits.mid(point + locale.decimalPoint().size());
  if (!AllDigits(whole) || !AllDigits(decimals) || decimals.size() > kMoneyDecimals) return false;
  // Zeros before the whole digits or after the decimals carry nothing ("999…999.00" as shown).
  const auto zero = [](QChar c) { return c == u'0'; };
  const auto leading_zeros = std::find_if_not(whole.begin(), whole.end(), zero) - whole.begin();
  const auto trailing_zeros = std::find_if_not(decimals.rbegin(), decimals.rend(), zero) - decimals.rbegin();
  return (whole.size() - leading_zeros) + (decimals.size() - trailing_zeros) <= kMoneyDigits;
}

std::optional<double> MoneyFromText(const QString& text) {
  if (!IsMoneyText(text)) return std::nullopt;
  const QLocale locale = MoneyLocale();
  bool number = false;
  const double amount = Ungrouped(text, locale).replace(locale.decimalPoint(), QStringLiteral(".")).toDouble(&number);
  if (!number) return std::nullopt;
  return amount;
}

}  // namespace vex::client
