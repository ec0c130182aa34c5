// This machine's wall clock: the inventory reports dates in local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>

#include "vex/lib/date_time.h"

namespace vex::sysinfo {

lib::DateTimeParts LocalParts(std::time_t time);
lib::DateTimeParts LocalParts(std::filesystem::file_time_type time);
lib::DateTime LocalDateTime(std::time_t time);
// Minutes east of UTC at the given time.
std::int32_t UtcOffsetMinutes(std::time_t time);

}  // namespace vex::sysinfo
