// The box of an amount of money. It shows the amount as the grids do (NumberText: the currency's
// two decimals, grouped as the language writes money), with the currency's symbol where the
// language writes it when it has one, and takes what IsMoneyText takes, so that what is typed is
// what is stored. An amount shown and not edited is never handed back: its two decimals may stand
// for the four kept.
#pragma once

#include <QLineEdit>
#include <optional>

#include "vex/data/value.h"

namespace vex::client {

class MoneyEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MoneyEdit(QWidget* parent = nullptr);

  // A stored amount, shown as not edited; Null shows an empty box.
  void SetAmount(const data::Value& amount);
  // The symbol of the currency the amount is in; none by default.
  void SetCurrencySymbol(const QString& symbol);
  // What the text shown holds without the symbol.
  QString AmountText(const QString& shown) const;

 signals:
  // The user finished typing (Enter, leaving the box): the amount typed, Null for an empty box.
  void AmountTyped(const data::Value& amount);

 private:
  void ShowAmount();
  void Take();

  std::optional<double> amount_;
  QString symbol_;
};

}  // namespace vex::client
