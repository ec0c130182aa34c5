/*
 * Fits DecimalEdit to money: amounts are shown by MoneyText with the currency symbol, the decimal
 * sign comes from MoneyLocale, and typed text loses the symbol before it is read.
 */
#include "client/shell/listviews/money_edit.h"

#include "client/shell/lists/number_text.h"

namespace vex::client {

MoneyEdit::MoneyEdit(Prompts& prompts, QWidget* parent) : DecimalEdit(prompts, kMoneyLimits, parent) {}

void MoneyEdit::SetCurrencySymbol(const QString& symbol) {
  symbol_ = symbol;
  if (!isModified()) ShowHeld();  // in the language's forms of the moment
}

QChar MoneyEdit::DecimalSign() const { return MoneyLocale().decimalPoint().front(); }

QString MoneyEdit::Shown(double value) const { return MoneyText(value, symbol_); }

// The affixes are trimmed, so the symbol is found with or without its blank; a blank left behind
// after removal stays in the returned text.
QString MoneyEdit::NumberOf(const QString& typed) const {
  const MoneyAffixes affixes = MoneyAffixesOf(symbol_);
  const QString prefix = affixes.prefix.trimmed();
  const QString suffix = affixes.suffix.trimmed();
  QString amount = typed.trimmed();
  if (!prefix.isEmpty() && amount.startsWith(prefix)) amount.remove(0, prefix.size());
  if (!suffix.isEmpty() && amount.endsWith(suffix)) amount.chop(suffix.size());
  return amount;
}

}  // namespace vex::client
