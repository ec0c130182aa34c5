/*
 * Lets a validator take "." for the locale's decimal sign by judging text twice: first as typed,
 * then with every "." replaced by the sign. The rewritten text replaces the input only when that
 * second judgment is not Invalid.
 */
#include "client/shell/listviews/decimal_sign.h"

namespace vex::client {

QValidator::State JudgedWithDecimalSign(QString& input, const QString& decimal_sign,
                                        const std::function<QValidator::State(const QString&)>& judge) {
  const QValidator::State typed = judge(input);
  // Text that is already acceptable, a locale whose sign is ".", or text without any "." needs no
  // second try.
  if (typed != QValidator::Invalid || decimal_sign == u"." || !input.contains(u'.')) return typed;
  QString read = input;
  read.replace(u'.', decimal_sign);
  const QValidator::State state = judge(read);
  if (state != QValidator::Invalid) input = read;
  return state;
}

DecimalPatternValidator::DecimalPatternValidator(std::function<QString()> decimal_sign, QObject* parent)
    : QRegularExpressionValidator(parent), decimal_sign_(std::move(decimal_sign)) {}

QValidator::State DecimalPatternValidator::validate(QString& input, int& position) const {
  return JudgedWithDecimalSign(input, decimal_sign_(), [&](const QString& text) {
    QString judged = text;
    int at = position;
    return QRegularExpressionValidator::validate(judged, at);
  });
}

}  // namespace vex::client
