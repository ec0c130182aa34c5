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

}  // namespace vex::client
