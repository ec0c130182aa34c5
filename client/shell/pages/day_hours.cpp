#include "client/shell/pages/day_hours.h"

#include <algorithm>

namespace vex::client {

DayHours FitDayHours(QDate day, const std::vector<TimeSpan>& appointments, int slot_minutes) {
  QTime first(9, 0);
  QTime last(18, 60 - slot_minutes);
  for (const TimeSpan& appointment : appointments) {
    if (appointment.start.date() != day) continue;
    first = std::min(first, appointment.start.time());
    last = std::max(last, appointment.start.time());
    // Its last minute, not the minute after it: one ending at 19:00 needs no 19 o'clock slot.
    const QDateTime end = appointment.end.addSecs(-60);
    if (end.date() > day)
      last = QTime(23, 59);
    else if (end.date() == day)
      last = std::max(last, end.time());
  }
  return {first.hour(), last.hour()};
}

}  // namespace vex::client
