// The forms dates take where they are shown and typed back, in the boxes and the lists: the
// language's short form with the year whole (a year of two digits would be read back in another
// century, "1/1/70" as 2070), and in the calendar's windows a time of day on the 24-hour clock, as
// the day view draws its slots, whatever clock the locale prefers.
#pragma once

#include <QLocale>
#include <QString>

namespace vex::client {

inline constexpr char kClockFormat[] = "HH:mm";

// The format with a year of two digits ("yy") written with four.
inline QString WithWholeYear(QString format) {
  if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  return format;
}

// The locale's short date, and its short date with the time of day: the forms the date boxes and
// the lists show.
inline QString ShortDateFormat(const QLocale& locale = QLocale()) {
  return WithWholeYear(locale.dateFormat(QLocale::ShortFormat));
}
inline QString ShortDateTimeFormat(const QLocale& locale = QLocale()) {
  return WithWholeYear(locale.dateTimeFormat(QLocale::ShortFormat));
}

// A date with its time: the locale's short date, then the clock.
inline QString MomentFormat() { return ShortDateFormat() + " " + kClockFormat; }

}  // namespace vex::client
