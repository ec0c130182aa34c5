/*
 * Keeps stock counts inside 32 bits and decides, for each stock dialog, whether an amount is
 * accepted. It returns the reason as an untranslated "Stock" source text, which the dialog
 * translates when it shows it.
 */
#include "client/inventory/stock/stock_rules.h"

#include <QCoreApplication>
#include <limits>
#include <stdexcept>

namespace vex::client {

std::int32_t CheckedSum(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;  // sums of 32-bit counts stay far from the 64-bit limits
  // For a = 2147483647 and b = 1, the sum 2147483648 is past the maximum and throws; a = 10 and b
  // = -10 give 0.
  if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
    throw std::overflow_error(
        QCoreApplication::translate("Stock", "The count is too large: it must stay below 2147483648.").toStdString());
  return static_cast<std::int32_t>(sum);
}

const char* RestockRefusal(std::int64_t amount) {
  return amount < 0 ? QT_TRANSLATE_NOOP("Stock", "You cannot enter a negative amount to restock") : nullptr;
}

const char* WriteOffRefusal(std::int64_t amount, std::int64_t available) {
  if (amount < 0) return QT_TRANSLATE_NOOP("Stock", "You cannot write off a negative amount");
  if (amount > available) return QT_TRANSLATE_NOOP("Stock", "You cannot write off more miscellany than you have");
  return nullptr;
}

const char* LoanRefusal(std::int64_t amount, std::int64_t available) {
  // The excess is tested first, so with nothing available a loan of 1 is refused as more than
  // there is, not as too few.
  if (amount > available) return QT_TRANSLATE_NOOP("Stock", "You cannot loan more miscellany than you have");
  if (amount < 1) return QT_TRANSLATE_NOOP("Stock", "You must loan at least one item");
  return nullptr;
}

const char* ReturnRefusal(std::int64_t amount, std::int64_t in_use) {
  // Zero passes: returning none of a loan is accepted.
  if (amount < 0) return QT_TRANSLATE_NOOP("Stock", "You cannot return a negative amount");
  if (amount > in_use) return QT_TRANSLATE_NOOP("Stock", "You cannot return more than are being used");
  return nullptr;
}

}  // namespace vex::client
