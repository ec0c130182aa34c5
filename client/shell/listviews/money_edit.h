// The box of an amount of money. It shows the amount as the grids do (NumberText: the currency's
// two decimals, grouped as the language writes money), with the currency's symbol where the
// language writes it when it has one, and takes an amount typed in MoneyLocale's forms within
// kMoneyLimits, so that what is typed is what is stored. An amount shown and not edited is never
// handed back: its two decimals may stand for the four kept.
#pragma once

#include "client/shell/listviews/decimal_edit.h"

namespace vex::client {

class MoneyEdit : public DecimalEdit {
  Q_OBJECT

 public:
  explicit MoneyEdit(Prompts& prompts, QWidget* parent = nullptr);

  // The symbol of the currency the amount is in; none by default.
  void SetCurrencySymbol(const QString& symbol);

 protected:
  QChar DecimalSign() const override;
  QString Shown(double value) const override;
  // The text without the symbol, with or without the blank the language writes beside it.
  QString NumberOf(const QString& typed) const override;

 private:
  QString symbol_;
};

}  // namespace vex::client
