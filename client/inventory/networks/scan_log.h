// The lines of a scan's log: each event the scan reports as the date, a tab, the time, " - " and
// its text; events that only move the counters give no line.
#pragma once

#include <QString>

#include "vexlib/types.h"

namespace vex::client {

// Empty for an event that has no text.
QString ScanLogLine(const contract::TMonitorEvent& event);

}  // namespace vex::client
