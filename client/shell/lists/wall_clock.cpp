#include "client/shell/lists/wall_clock.h"

namespace vex::client {

QDateTime WallClock(QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); }

QDateTime WallClockNow() {
  const QDateTime now = QDateTime::currentDateTime();
  return WallClock(now.date(), now.time());
}

bool SkippedByTheClock(const QDateTime& wall) {
  const QDateTime local(wall.date(), wall.time(), Qt::LocalTime);
  // A time in the gap is invalid, or moved past it where Qt resolves it.
  return !local.isValid() || local.date() != wall.date() || local.time() != wall.time();
}

QDateTime OnTheClock(const QDateTime& wall, OutOfTheSkip way) {
  if (!SkippedByTheClock(wall)) return wall;
  // The offset a day away is the one on that side of the change, whatever the zone's offsets.
  const int offset = wall.addDays(way == OutOfTheSkip::kForward ? -1 : 1).toLocalTime().offsetFromUtc();
  const QDateTime local = wall.addSecs(-offset).toLocalTime();
  return WallClock(local.date(), local.time());
}

}  // namespace vex::client
