// A monitor's settings as its window edits them, read from and written to its row of the
// Monitors dataset. A day's stop hour runs to 24 (the end of the day), which a time editor shows
// as 23:59; the hours of a day without audits are kept as stored and never compared.
#pragma once

#include <QTime>
#include <array>
#include <string>

#include "client/shell/session/record_item.h"

namespace vex::client {

struct DaySchedule {
  int scan = 0;  // 0 no audits, 1 at any time, 2 during the hours, 3 outside them
  int start = 0;
  int stop = 24;
};

struct MonitorSettings {
  static constexpr const char* kDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

  std::string snapshot_dir;
  bool audit_network = true;
  int audit_period = 0;  // minutes
  bool scan_new = true;
  bool scan_unaudited = true;
  bool scan_existing = true;
  std::array<DaySchedule, 7> days{};
  int thread_max = 1;

  static MonitorSettings Read(const RecordItem& item);
  // Writes the fields that differ; a day without audits keeps its stored hours.
  void WriteTo(RecordItem& item) const;
  // Equal settings; the hours of a day without audits do not count.
  bool SameAs(const MonitorSettings& other) const;
};

// The time editors' forms of the hours: the stop hour 24 is 23:59, and 23:59 is 24 again; other
// times give their hour (minutes are dropped).
QTime StopTime(int hour);
int StopHour(const QTime& time);

}  // namespace vex::client
