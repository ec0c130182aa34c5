// The hours a calendar day shows: 9 to 18 o'clock, widened to hold every appointment of the day
// from its start to its end (one ending on a later day holds the day to its end).
#pragma once

#include <QDateTime>
#include <vector>

namespace vex::client {

struct DayHours {
  int first = 9;  // the first slot starts at this hour
  int last = 18;  // the last slots lie within this hour
};

struct TimeSpan {
  QDateTime start;
  QDateTime end;
};

// The appointments that start on the day widen its hours; `slot_minutes` is the day view's slot.
DayHours FitDayHours(QDate day, const std::vector<TimeSpan>& appointments, int slot_minutes);

}  // namespace vex::client
