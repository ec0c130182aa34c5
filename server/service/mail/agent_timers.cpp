/*
 * Decides whether a server-agent timer is due by combining the time read from the settings file
 * with a process-wide map of moved-on times that could not be written back. A later kept time
 * overrides the file's, so a check still waits its interval when writing fails. A successful write
 * drops the kept entry. Only the map is guarded by the mutex; the file is read and written outside
 * the lock.
 */
#include "server/service/mail/agent_timers.h"

#include <map>
#include <mutex>
#include <utility>

#include "server/service/core/bookkeeping_setting.h"

namespace vex::service {

namespace {

// One minute as a fraction of a day, the unit that DateTime values count in: 5 minutes add 5/1440,
// about 0.00347.
constexpr double kAgentTimerMinute = 1.0 / (24 * 60);

// The timers no file took, by file and name: the agent's only state beside the file.
struct UnwrittenTimers {
  std::mutex mutex;
  // Keyed by settings path and timer name, so that the same timer in two files is kept apart.
  std::map<std::pair<std::string, std::string>, double> due;
};

UnwrittenTimers& Unwritten() {
  // A function-local static is built on the first call and shared by every later call in the
  // process.
  static UnwrittenTimers timers;
  return timers;
}

}  // namespace

bool AgentTimerDue(const SettingsFile& settings, setting::DateTime timer, lib::DateTime now, int minutes,
                   const std::function<void(const std::string&)>& log) {
  UnwrittenTimers& unwritten = Unwritten();
  const auto key = std::make_pair(settings.Path(), std::string(timer.name));
  double due = setting::ReadSetting(settings, timer, lib::DateTime{now.value - kAgentTimerMinute}).value;
  {
    const std::lock_guard lock(unwritten.mutex);
    // Only a later kept time wins; an earlier one leaves the file's time in force.
    if (const auto kept = unwritten.due.find(key); kept != unwritten.due.end() && kept->second > due)
      due = kept->second;
  }
  // A timer exactly at `now` is not yet due.
  if (now.value <= due) return false;
  const double next = now.value + minutes * kAgentTimerMinute;
  const bool written = WriteBookkeeping(settings, timer, lib::DateTime{next}, "was not moved on", log);
  const std::lock_guard lock(unwritten.mutex);
  if (written) {
    // The file holds the new time again, so nothing is kept.
    unwritten.due.erase(key);
  } else {
    unwritten.due[key] = next;
  }
  return true;
}

}  // namespace vex::service
