// The lines of a scan's log: each event the scan reports as the date, a tab, the time, " - " and
// its text; events that only move the counters give no line.
#pragma once

#include <QString>

#include "vexlib/types.h"

namespace vex::client {

// Empty for an event that has no text.
QString ScanLogLine(const contract::TMonitorEvent& event);
// A line of the window's own text, at that time.
QString ScanLogLine(const QString& text, double at);

}  // namespace vex::client
