// The boxes of a number with decimals held as a double: a base that shows the stored number, takes
// what ReadTypedNumber reads within the box's limits and hands it on, and the box of a rate (an
// exchange rate, a depreciation rate). A number shown and not edited is never handed back.
#pragma once

#include <optional>

#include "client/shell/listviews/typed_number_edit.h"
#include "vex/data/value.h"

namespace vex::client {

class DecimalEdit : public TypedNumberEdit {
  Q_OBJECT

 public:
  DecimalEdit(Prompts& prompts, NumberLimits limits, QWidget* parent = nullptr);

  // A stored number, shown as not edited; Null shows an empty box.
  void SetValue(const data::Value& value);

 signals:
  // The user finished typing (Enter, leaving the box): the number typed, Null for an empty box.
  void ValueTyped(const data::Value& value);

 protected:
  // The decimal sign of the language the box shows its number in.
  virtual QChar DecimalSign() const = 0;
  virtual QString Shown(double value) const = 0;
  // What of the text typed is the number.
  virtual QString NumberOf(const QString& typed) const { return typed; }

  QString Take(const QString& typed) override;
  void ShowHeld() override;
  // The same number, the symbol left out or the digits grouped otherwise.
  bool SameAsShown(const QString& typed, const QString& shown) const override;

 private:
  NumberLimits limits_;
  std::optional<double> value_;
};

// A rate: a number of any decimals within the significant digits its column keeps, typed and
// shown in the language's forms with every digit it holds.
class RateEdit : public DecimalEdit {
  Q_OBJECT

 public:
  RateEdit(Prompts& prompts, int digits, QWidget* parent = nullptr) : DecimalEdit(prompts, {-1, digits}, parent) {}

 protected:
  QChar DecimalSign() const override;
  QString Shown(double value) const override;
};

}  // namespace vex::client
