// The one form a time of day takes in the calendar's windows: 24-hour hours and minutes, as the
// day view draws its slots, whatever clock the locale prefers.
#pragma once

#include <QLocale>
#include <QString>

namespace vex::client {

inline constexpr char kClockFormat[] = "HH:mm";

// A date with its time: the locale's short date, then the clock.
inline QString MomentFormat() { return QLocale().dateFormat(QLocale::ShortFormat) + " " + kClockFormat; }

}  // namespace vex::client
