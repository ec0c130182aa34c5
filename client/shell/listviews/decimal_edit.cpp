/*
 * Keeps the number as an optional double. SetValue and Take both store it, then ShowHeld redraws
 * the box through the subclass's Shown, so a stored number and a typed one are shown in the same
 * form.
 */
#include "client/shell/listviews/decimal_edit.h"

#include <QLocale>

#include "client/shell/lists/number_text.h"

namespace vex::client {

DecimalEdit::DecimalEdit(Prompts& prompts, NumberLimits limits, QWidget* parent)
    : TypedNumberEdit(prompts, parent), limits_(limits) {}

void DecimalEdit::SetValue(const data::Value& value) {
  value_ = value.IsNull() ? std::nullopt : std::optional<double>(value.AsDouble());
  ShowHeld();
}

void DecimalEdit::ShowHeld() { Show(value_ ? Shown(*value_) : QString()); }

QString DecimalEdit::Take(const QString& typed) {
  const QChar sign = DecimalSign();
  const TypedNumber read = ReadTypedNumber(NumberOf(typed), sign, limits_);
  // A refused reading keeps the held number and returns the text naming what is wrong; only an
  // empty return means the typed text was taken.
  if (read.refusal != NumberRefusal::kNone) return RefusalText(read, typed.trimmed(), sign, limits_);
  value_ = read.Value();
  ShowHeld();  // "1300,5" becomes the "1 300,50" an amount shows
  emit ValueTyped(value_ ? data::Value(*value_) : data::Value());
  return {};
}

bool DecimalEdit::SameAsShown(const QString& typed, const QString& shown) const {
  return SameNumber(NumberOf(typed), NumberOf(shown), DecimalSign());
}

QChar RateEdit::DecimalSign() const { return QLocale().decimalPoint().front(); }

QString RateEdit::Shown(double value) const {
  QLocale locale;
  // A rate shows no group separators, only the locale's decimal sign.
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'f', ShownDecimals(false));
}

}  // namespace vex::client
