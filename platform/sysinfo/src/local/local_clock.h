// A machine's wall clock: the inventory reports dates in the audited machine's local time.
#pragma once

#include <ctime>

#include "machine_files.h"
#include "vex/lib/date_time.h"

namespace vex::sysinfo {

lib::DateTimeParts LocalParts(const MachineFiles& machine, std::time_t time);
lib::DateTime LocalDateTime(const MachineFiles& machine, std::time_t time);

}  // namespace vex::sysinfo
