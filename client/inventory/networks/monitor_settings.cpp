/*
 * Converts a monitor's settings between its record row and MonitorSettings, and compares two
 * settings. Read fills null fields with defaults. WriteTo reads the row again and sets only the
 * fields whose value differs. SameAs ignores the hours of days without audits, just as WriteTo
 * skips writing them. StopTime and StopHour map the stop hour 24 to the editors' 23:59 and back.
 */
#include "client/inventory/networks/monitor_settings.h"

namespace vex::client {
namespace {

// Stop hour meaning the end of the day. It is also the default for a null stop field.
constexpr int kEndOfDay = 24;
const QTime kEndOfDayTime(23, 59);

int IntOf(const RecordItem& item, const std::string& field, int fallback) {
  const data::Value& value = item.Get(field);
  return value.IsNull() ? fallback : value.AsInt32();
}

bool BoolOf(const RecordItem& item, const std::string& field, bool fallback) {
  const data::Value& value = item.Get(field);
  return value.IsNull() ? fallback : value.AsBoolean();
}

// Setting only differing fields leaves the row's other fields untouched. A null field compares as
// its Read default, so writing the default into a null field sets nothing.
template <class T>
void WriteChanged(RecordItem& item, const std::string& field, const T& value, const T& stored) {
  if (value != stored) item.Set(field, data::Value(value));
}

}  // namespace

// Null fields take defaults: audits on, period 0, all three scan flags on, no audits on any day
// with hours 0 to 24, and a thread limit of 1. Day fields are named from kDays, e.g. ScanMon,
// MonStart and MonStop.
MonitorSettings MonitorSettings::Read(const RecordItem& item) {
  MonitorSettings settings;
  const data::Value& folder = item.Get("SnapshotDir");
  settings.snapshot_dir = folder.IsNull() ? std::string() : folder.AsString();
  settings.audit_network = BoolOf(item, "AuditNetwork", true);
  settings.audit_period = IntOf(item, "AuditPeriod", 0);
  settings.scan_new = BoolOf(item, "ScanNew", true);
  settings.scan_unaudited = BoolOf(item, "ScanUnaudited", true);
  settings.scan_existing = BoolOf(item, "ScanExisting", true);
  for (std::size_t day = 0; day < settings.days.size(); ++day) {
    const std::string code = kDays[day];
    settings.days[day] = {IntOf(item, "Scan" + code, 0), IntOf(item, code + "Start", 0),
                          IntOf(item, code + "Stop", kEndOfDay)};
  }
  settings.thread_max = IntOf(item, "ThreadMax", 1);
  return settings;
}

void MonitorSettings::WriteTo(RecordItem& item) const {
  const MonitorSettings stored = Read(item);
  WriteChanged(item, "SnapshotDir", snapshot_dir, stored.snapshot_dir);
  WriteChanged(item, "AuditNetwork", audit_network, stored.audit_network);
  WriteChanged(item, "AuditPeriod", audit_period, stored.audit_period);
  WriteChanged(item, "ScanNew", scan_new, stored.scan_new);
  WriteChanged(item, "ScanUnaudited", scan_unaudited, stored.scan_unaudited);
  WriteChanged(item, "ScanExisting", scan_existing, stored.scan_existing);
  for (std::size_t day = 0; day < days.size(); ++day) {
    const std::string code = kDays[day];
    WriteChanged(item, "Scan" + code, days[day].scan, stored.days[day].scan);
    // A day without audits skips its hours, so the stored hours survive the day being switched off
    // and on again.
    if (days[day].scan == 0) continue;
    WriteChanged(item, code + "Start", days[day].start, stored.days[day].start);
    WriteChanged(item, code + "Stop", days[day].stop, stored.days[day].stop);
  }
  WriteChanged(item, "ThreadMax", thread_max, stored.thread_max);
}

bool MonitorSettings::SameAs(const MonitorSettings& other) const {
  if (snapshot_dir != other.snapshot_dir || audit_network != other.audit_network ||
      audit_period != other.audit_period || scan_new != other.scan_new || scan_unaudited != other.scan_unaudited ||
      scan_existing != other.scan_existing || thread_max != other.thread_max)
    return false;
  for (std::size_t day = 0; day < days.size(); ++day) {
    const DaySchedule& mine = days[day];
    const DaySchedule& theirs = other.days[day];
    if (mine.scan != theirs.scan) return false;
    if (mine.scan != 0 && (mine.start != theirs.start || mine.stop != theirs.stop)) return false;
  }
  return true;
}

// 24 gives 23:59 and 9 gives 09:00. Any hour at or above 24 is treated as the end of the day.
QTime StopTime(int hour) { return hour >= kEndOfDay ? kEndOfDayTime : QTime(hour, 0); }

// 23:59 maps back to 24. Any other time keeps only its hour, so 23:30 gives 23.
int StopHour(const QTime& time) { return time == kEndOfDayTime ? kEndOfDay : time.hour(); }

}  // namespace vex::client
