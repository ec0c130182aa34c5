// Boxes of numbers with decimals take a "." as the decimal sign of a language that writes another
// one, as spreadsheets do: the numeric keypad's decimal key types "." on many keyboards, and a
// keystroke dropped unseen would store another number ("1300.5" as 13005).
#pragma once

#include <QRegularExpressionValidator>
#include <QString>
#include <functional>

namespace vex::client {

// How a validator judges typed text: as `judge` does, or, where `judge` refuses it, as it judges the
// text with each "." read as the decimal sign, which text then replaces the one typed (a text that
// holds "." as it should, a group separator, stays as typed).
QValidator::State JudgedWithDecimalSign(QString& input, const QString& decimal_sign,
                                        const std::function<QValidator::State(const QString&)>& judge);

// Takes what matches its pattern, a "." standing for the decimal sign as above.
class DecimalPatternValidator : public QRegularExpressionValidator {
 public:
  // The sign is asked at each keystroke, so that it follows the language.
  DecimalPatternValidator(std::function<QString()> decimal_sign, QObject* parent);
  State validate(QString& input, int& position) const override;

 private:
  std::function<QString()> decimal_sign_;
};

}  // namespace vex::client
