// The time with which audits and scan events are stamped.
#pragma once

namespace vex {

// This machine's local time as an OLE date, to the millisecond.
double LocalNow();

}  // namespace vex
