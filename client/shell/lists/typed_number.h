// How the boxes of numbers with decimals (money, rates, sizes) read a text typed in them: whole,
// as typed, once the person is done. A text is read as the number it plainly writes, or refused
// with the reason, never as what remains of it once the characters that do not fit are dropped
// ("1.300,50" is never 1.3005, "-1.5" never 1.5).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "client/shell/lists/number_text.h"

namespace vex::client {

// Why a text is no number a box takes.
enum class NumberRefusal {
  kNone,
  kSign,          // a "-" or "+": the boxes hold no negative numbers
  kDecimalSigns,  // a second decimal sign
  kGrouping,      // group separators that do not group the whole digits by thousands
  kTwoReadings,   // a lone "." that may group thousands or stand for the decimal sign ("1.300")
  kNotANumber,    // anything else than digits, the decimal sign and group separators
  kDecimals,      // more decimals than the box keeps
  kDigits,        // more significant digits than the box keeps
  kBeyond,        // a number no double holds: beyond its largest, or nearer zero than its least
};

// What a box keeps; a negative count has no limit.
struct NumberLimits {
  int decimals = -1;
  int digits = -1;
};

struct TypedNumber {
  NumberRefusal refusal = NumberRefusal::kNone;
  // The number in plain form, "." before its decimals ("1300.50"); empty for an empty text. For a
  // text that reads two ways, its reading with the "." as the decimal sign ("1.300").
  QString plain;

  // The number; none for an empty text or a refused one.
  std::optional<double> Value() const;
};

// Reads a text in the forms of a language whose decimal sign is `decimal_sign` ("." or ","). Blanks
// around the text are no part of it. The whole digits may be grouped by thousands with blanks or
// with the other of "." and "," ("1,300.50" where "." is the decimal sign, "1.300,50" and
// "1 300,50" where "," is). Where the decimal sign is not ".", a "." standing alone is taken as
// the decimal sign, as the numeric keypad's decimal key types it ("1300.5" is 1300,5), except
// where it could group thousands as well: after one to three whole digits, the first not zero,
// and before exactly three digits ("1.300" is 1300 or 1,3), a text that is refused; where the box
// keeps fewer decimals than the decimal reading has ("1.555" in a box of two), it is refused for
// its decimals.
TypedNumber ReadTypedNumber(const QString& typed, QChar decimal_sign, NumberLimits limits = {});

// The two texts that a text read as reading two ways (kTwoReadings) stands for, each written so as
// to read one way only, with what was typed around the number: "1300 Go" and "1,3 Go" for
// "1.300 Go".
QStringList TwoReadings(const TypedNumber& read, const QString& typed, QChar decimal_sign);

// Whether a text typed reads as the number of a text shown, however it is written: "1 300,1" with
// an ordinary blank for "1\u202f300,10" shown. An empty text reads as an empty one.
bool SameNumber(const QString& typed, const QString& shown, QChar decimal_sign);

// The digits and decimals a money column keeps.
inline constexpr NumberLimits kMoneyLimits{kMoneyDecimals, kMoneyDigits};

}  // namespace vex::client
