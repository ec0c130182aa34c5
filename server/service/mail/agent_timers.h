// The server agent's timers in settings.ini ("Next Alert Check", "Next Mail Check").
#pragma once

#include <functional>
#include <string>

#include "vex/lib/date_time.h"
#include "vex/settings/setting_keys.h"
#include "vex/settings/settings.h"

namespace vex::service {

// True when `timer` is due at `now`, and then moved on by `minutes`. A timer the file does not
// take is kept in this process instead, so that its check still waits its interval, and `log` is
// told once, until the file takes the timer again.
bool AgentTimerDue(const SettingsFile& settings, setting::DateTime timer, lib::DateTime now, int minutes,
                   const std::function<void(const std::string&)>& log);

}  // namespace vex::service
