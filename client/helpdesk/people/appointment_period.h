// An appointment's period and its repair: a start moved past the end, or an end moved before
// the start, gets a span of 30 minutes; an end equal to the start is kept. Minutes are added as
// whole seconds of the calendar, so no rounding of day fractions moves a time.
#pragma once

#include <QDateTime>
#include <optional>

namespace vex::client {

inline constexpr int kAppointmentMinutes = 30;

struct Period {
  QDateTime start;
  QDateTime end;
  bool operator==(const Period&) const = default;
};

QDateTime AddMinutes(const QDateTime& at, int minutes);
// The current time to the minute: an appointment's editors show no seconds, so it holds none.
QDateTime NowToTheMinute();

// A new appointment's period: from `now` for 30 minutes.
Period DefaultPeriod(const QDateTime& now);
// A new appointment from the calendar: the chosen slot's half hour, else from now's time of day
// on the chosen day.
Period CalendarPeriod(const std::optional<QDateTime>& slot, QDate day, const QDateTime& now);
// The earliest and the latest periods the repair keeps within the years 1 to 9999 that dates
// hold: a start takes none of the last 30 minutes, an end none of the first.
Period EarliestPeriod();
Period LatestPeriod();
// A period the program makes (a slot's, now's time on a chosen day): a start the local clock skips
// moved past the change (OnTheClock), the end as long after it, moved past a change too.
Period MadeOnTheClock(Period made);
// After the start moved: an end before it becomes the start plus 30 minutes, past a change of the
// clock it falls in.
Period StartMoved(Period period);
// After the end moved: a start after it becomes the end minus 30 minutes, before a change of the
// clock it falls in.
Period EndMoved(Period period);

}  // namespace vex::client
