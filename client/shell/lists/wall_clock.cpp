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

}  // namespace vex::client
