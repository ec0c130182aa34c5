// A date and time of day as the calendar and the clock on the wall give them, in no time zone. The
// server keeps its own wall time, and a date without a time is a date: the client holds both as a
// QDateTime in UTC, whose every day has its midnight and every minute its place, whatever a zone's
// clock does that day. Only a time the user gives is put to the local clock.
#pragma once

#include <QDateTime>

namespace vex::client {

// The date at that time of day, by its calendar parts.
QDateTime WallClock(QDate date, QTime time = QTime(0, 0));
// The date and time the local clock shows now.
QDateTime WallClockNow();
// Whether the local clock never shows that date and time: it skips it as it moves forward (the
// hour of a change to summer time, a midnight where the change falls at midnight).
bool SkippedByTheClock(const QDateTime& wall);

// Which way a time the local clock skips leaves the skip.
enum class OutOfTheSkip { kForward, kBack };
// The time the local clock shows at the instant a time it skips names, the time read at the offset
// the clock kept before the change: past the change by as long as the clock skips (02:30 the night
// Paris goes from 02:00 to 03:00 is 03:30; 00:15 the night Beirut skips midnight is 01:15). Read
// at the offset after the change (kBack), it is as long before it (02:30 is 01:30). A time the
// clock shows is itself.
QDateTime OnTheClock(const QDateTime& wall, OutOfTheSkip way = OutOfTheSkip::kForward);

}  // namespace vex::client
