/*
 * Reads a whole typed text through one ordered run of checks, and the first check that fails names
 * the refusal. The run trims the text and refuses any sign, then counts decimal signs and splits
 * the text there. It checks the decimals and then the whole digits character by character, and
 * sets apart a keypad "." that may group thousands. It then removes the groups, applies the box's
 * limits, and tries Qt's conversion to double last. TwoReadings rewrites a kTwoReadings result
 * into the typed text, and SameNumber compares two texts through their readings.
 */
#include "client/shell/lists/typed_number.h"

#include <QStringList>
#include <algorithm>

namespace vex::client {

namespace {

// Only ASCII digits count, so digits of other scripts are refused as not a number.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The decimals without the zeros that end them, which carry nothing ("50" of "12.50" is "5").
QString WithoutEndingZeros(QString decimals) {
  while (decimals.endsWith(u'0')) decimals.chop(1);
  return decimals;
}

// Digits before the first not zero and after the last carry nothing ("0012.50" holds three).
qsizetype SignificantDigits(const QString& whole, const QString& decimals) {
  const auto zero = [](QChar c) { return c == u'0'; };
  const auto leading = std::find_if_not(whole.begin(), whole.end(), zero) - whole.begin();
  // Zeros after the point and before the first digit do count: "0.0001" holds four.
  return (whole.size() - leading) + WithoutEndingZeros(decimals).size();
}

TypedNumber Refused(NumberRefusal why) { return {why, {}}; }

// Whether a "." between these digits could as well group thousands: one to three whole digits,
// the first not zero, before a group of three.
bool MayGroupThousands(const QString& whole, const QString& decimals) {
  // "1.300" may group thousands; "0.300", "1234.567" and "1.3000" may not. A whole part holding
  // blanks may not either, and it goes on to the grouping check.
  return whole.size() >= 1 && whole.size() <= 3 && whole.front() != u'0' &&
         std::all_of(whole.begin(), whole.end(), IsDigit) && decimals.size() == 3;
}

// The whole digits without their group separators; a refusal when they are not grouped by
// thousands with one kind of separator.
TypedNumber Ungrouped(const QString& whole, QChar group_sign) {
  const auto blank = [](QChar c) { return c.isSpace(); };
  const bool blanks = std::any_of(whole.begin(), whole.end(), blank);
  const bool signs = whole.contains(group_sign);
  if (!blanks && !signs) return {NumberRefusal::kNone, whole};
  if (blanks && signs) return Refused(NumberRefusal::kGrouping);
  QStringList groups;
  QString group;
  for (const QChar c : whole) {
    // Every blank, or every group sign, ends a group, so two separators in a row leave an empty
    // group, which the size check refuses.
    if (blanks ? blank(c) : c == group_sign) {
      groups.append(group);
      group.clear();
    } else {
      group += c;
    }
  }
  groups.append(group);
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const qsizetype size = groups[i].size();
    // The first group holds one to three digits and each other group exactly three: "1,30,000"
    // splits into "1", "30" and "000" and is refused.
    if (i == 0 ? size < 1 || size > 3 : size != 3) return Refused(NumberRefusal::kGrouping);
  }
  return {NumberRefusal::kNone, groups.join(QString())};
}

}  // namespace

std::optional<double> TypedNumber::Value() const {
  if (refusal != NumberRefusal::kNone || plain.isEmpty()) return std::nullopt;
  return plain.toDouble();
}

TypedNumber ReadTypedNumber(const QString& typed, QChar decimal_sign, NumberLimits limits) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return {};
  // This is checked first and anywhere in the text, so "-1.300" with ',' as the decimal sign is
  // refused for its sign, not for its two readings.
  if (std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'-' || c == u'+' || c == u'\u2212'; }))
    return Refused(NumberRefusal::kSign);
  const QChar group_sign = decimal_sign == u'.' ? u',' : u'.';
  const bool dot_may_be_decimal = decimal_sign != u'.';
  qsizetype point = -1;
  switch (text.count(decimal_sign)) {
    case 0:
      // With no ',' in the text, a single '.' stands as the decimal sign; two or more, as in
      // "1.300.000", are left to group thousands.
      if (dot_may_be_decimal && text.count(u'.') == 1) point = text.indexOf(u'.');
      break;
    case 1:
      point = text.indexOf(decimal_sign);
      break;
    default:
      return Refused(NumberRefusal::kDecimalSigns);
  }
  const QString whole = point < 0 ? text : text.left(point);
  const QString decimals = point < 0 ? QString() : text.mid(point + 1);
  for (const QChar c : decimals) {
    if (IsDigit(c)) continue;
    if (c == u'.' && dot_may_be_decimal) return Refused(NumberRefusal::kDecimalSigns);
    return Refused(c.isSpace() || c == group_sign ? NumberRefusal::kGrouping : NumberRefusal::kNotANumber);
  }
  if (!std::all_of(whole.begin(), whole.end(), [&](QChar c) { return IsDigit(c) || c.isSpace() || c == group_sign; }))
    return Refused(NumberRefusal::kNotANumber);
  // Only a lone "." gets here with both parts empty; ".5" goes on, and its whole part is read as
  // "0".
  if (whole.isEmpty() && decimals.isEmpty()) return Refused(NumberRefusal::kNotANumber);
  const bool keypad_point = point >= 0 && text[point] != decimal_sign;
  if (keypad_point && MayGroupThousands(whole, decimals)) {
    // Both readings are offered only where the box takes the decimal one.
    if (limits.decimals >= 0 && WithoutEndingZeros(decimals).size() > limits.decimals)
      return Refused(NumberRefusal::kDecimals);
    return {NumberRefusal::kTwoReadings, whole + u'.' + decimals};
  }
  TypedNumber read = whole.isEmpty() ? TypedNumber{NumberRefusal::kNone, "0"} : Ungrouped(whole, group_sign);
  if (read.refusal != NumberRefusal::kNone) return read;
  // Here the zeros ending the decimals count against the limit, unlike the two-readings check:
  // "1.230" read with '.' in a box of two decimals is refused.
  if (limits.decimals >= 0 && decimals.size() > limits.decimals) return Refused(NumberRefusal::kDecimals);
  if (limits.digits >= 0 && SignificantDigits(read.plain, decimals) > limits.digits)
    return Refused(NumberRefusal::kDigits);
  if (!decimals.isEmpty()) read.plain += u'.' + decimals;
  bool held = false;
  read.plain.toDouble(&held);
  // The plain form keeps the decimals as typed ("1300.50"). A text whose number Qt cannot hold in
  // a double, too large or too near zero, is refused.
  return held ? read : Refused(NumberRefusal::kBeyond);
}

QStringList TwoReadings(const TypedNumber& read, const QString& typed, QChar decimal_sign) {
  const qsizetype at = typed.indexOf(read.plain);
  const qsizetype point = read.plain.indexOf(u'.');
  const QString whole = read.plain.left(point);
  const QString decimals = read.plain.mid(point + 1);
  const QString kept = WithoutEndingZeros(decimals);
  const auto in_typed = [&](const QString& number) {
    return typed.left(at) + number + typed.mid(at + read.plain.size());
  };
  // Only the first place where the plain form appears in the typed text is replaced.
  return {in_typed(whole + decimals), in_typed(kept.isEmpty() ? whole : whole + decimal_sign + kept)};
}

bool SameNumber(const QString& typed, const QString& shown, QChar decimal_sign) {
  const TypedNumber again = ReadTypedNumber(typed, decimal_sign);
  // The typed text must read with no refusal, and neither text is held to any limits. Two empty
  // texts count as the same, since both read as no value.
  return again.refusal == NumberRefusal::kNone && again.Value() == ReadTypedNumber(shown, decimal_sign).Value();
}

}  // namespace vex::client
