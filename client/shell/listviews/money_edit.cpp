#include "client/shell/listviews/money_edit.h"

#include "client/shell/lists/number_text.h"
#include "client/shell/listviews/decimal_sign.h"

namespace vex::client {

namespace {

class MoneyValidator : public QValidator {
 public:
  explicit MoneyValidator(MoneyEdit& edit) : QValidator(&edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    return JudgedWithDecimalSign(input, MoneyLocale().decimalPoint(), [this](const QString& text) {
      return IsMoneyText(edit_.AmountText(text)) ? Acceptable : Invalid;
    });
  }

 private:
  MoneyEdit& edit_;
};

}  // namespace

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new MoneyValidator(*this));
  connect(this, &QLineEdit::editingFinished, this, &MoneyEdit::Take);
}

void MoneyEdit::SetAmount(const data::Value& amount) {
  amount_ = amount.IsNull() ? std::nullopt : std::optional<double>(amount.AsDouble());
  ShowAmount();
}

void MoneyEdit::SetCurrencySymbol(const QString& symbol) {
  symbol_ = symbol;
  if (!isModified()) ShowAmount();  // in the language's forms of the moment
}

QString MoneyEdit::AmountText(const QString& shown) const {
  const MoneyAffixes affixes = MoneyAffixesOf(symbol_);
  QString amount = shown;
  if (!affixes.prefix.isEmpty() && amount.startsWith(affixes.prefix)) amount.remove(0, affixes.prefix.size());
  if (!affixes.suffix.isEmpty() && amount.endsWith(affixes.suffix)) amount.chop(affixes.suffix.size());
  return amount;
}

void MoneyEdit::ShowAmount() { setText(amount_ ? MoneyText(*amount_, symbol_) : QString()); }

void MoneyEdit::Take() {
  if (!isModified()) return;
  amount_ = MoneyFromText(AmountText(text()));
  ShowAmount();  // "1300,5" becomes the "1 300,50" an amount shows
  emit AmountTyped(amount_ ? data::Value(*amount_) : data::Value());
}

}  // namespace vex::client
