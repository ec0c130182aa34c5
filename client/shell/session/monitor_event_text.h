// The text of a scan or audit event, as the scan window's log and the monitor log show it.
#pragma once

#include <QString>

#include "vexlib/types.h"

namespace vex::client {

// Empty for an event that has no text.
QString MonitorEventText(const contract::TMonitorEvent& event);

}  // namespace vex::client
