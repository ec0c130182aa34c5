/*
 * Builds and repairs appointment periods. It makes a default span of kAppointmentMinutes from a
 * moment, the extreme periods that bound the editors, a program-made period fitted to the local
 * clock, and the repairs that restore a start no later than its end.
 */
#include "client/helpdesk/people/appointment_period.h"

#include "client/shell/lists/wall_clock.h"

namespace vex::client {

// Widening to qint64 before multiplying keeps large minute counts from overflowing int.
QDateTime AddMinutes(const QDateTime& at, int minutes) { return at.addSecs(static_cast<qint64>(minutes) * 60); }

QDateTime NowToTheMinute() {
  const QDateTime now = WallClockNow();
  // Seconds and milliseconds are dropped, so 10:42:37 becomes 10:42:00.
  return WallClock(now.date(), QTime(now.time().hour(), now.time().minute()));
}

Period DefaultPeriod(const QDateTime& now) { return {now, AddMinutes(now, kAppointmentMinutes)}; }

Period CalendarPeriod(const std::optional<QDateTime>& slot, QDate day, const QDateTime& now) {
  return DefaultPeriod(slot.value_or(WallClock(day, now.time())));
}

Period EarliestPeriod() {
  const QDateTime first = WallClock(QDate(1, 1, 1));
  return {first, AddMinutes(first, kAppointmentMinutes)};
}

Period LatestPeriod() {
  const QDateTime last = WallClock(QDate(9999, 12, 31), QTime(23, 59));
  return {AddMinutes(last, -kAppointmentMinutes), last};
}

Period MadeOnTheClock(Period made) {
  const QDateTime start = OnTheClock(made.start);
  // The span is measured in seconds from the original start and added to the moved start, so a
  // 30-minute period stays 30 minutes long when its start moves.
  return {start, OnTheClock(start.addSecs(made.start.secsTo(made.end)))};
}

Period StartMoved(Period period) {
  // Only a strictly later start triggers the repair; an equal start and end pass unchanged.
  if (period.start > period.end) period.end = OnTheClock(AddMinutes(period.start, kAppointmentMinutes));
  return period;
}

Period EndMoved(Period period) {
  if (period.start > period.end)
    period.start = OnTheClock(AddMinutes(period.end, -kAppointmentMinutes), OutOfTheSkip::kBack);
  return period;
}

}  // namespace vex::client
