#include "client/helpdesk/people/appointment_period.h"

namespace vex::client {

QDateTime AddMinutes(const QDateTime& at, int minutes) { return at.addSecs(static_cast<qint64>(minutes) * 60); }

QDateTime NowToTheMinute() {
  const QDateTime now = QDateTime::currentDateTime();
  return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
}

Period DefaultPeriod(const QDateTime& now) { return {now, AddMinutes(now, kAppointmentMinutes)}; }

Period CalendarPeriod(const std::optional<QDateTime>& slot, QDate day, const QDateTime& now) {
  return DefaultPeriod(slot.value_or(QDateTime(day, now.time())));
}

Period StartMoved(Period period) {
  if (period.start > period.end) period.end = AddMinutes(period.start, kAppointmentMinutes);
  return period;
}

Period EndMoved(Period period) {
  if (period.start > period.end) period.start = AddMinutes(period.end, -kAppointmentMinutes);
  return period;
}

}  // namespace vex::client
