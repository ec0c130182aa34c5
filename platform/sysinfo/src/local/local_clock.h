// This machine's wall clock: the inventory reports dates in local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>

#include "vex/lib/date_time.h"

namespace vex::sysinfo {

lib::DateTimeParts localParts(std::time_t time);
lib::DateTimeParts localParts(std::filesystem::file_time_type time);
lib::DateTime localDateTime(std::time_t time);
// Minutes east of UTC at the given time.
std::int32_t utcOffsetMinutes(std::time_t time);

}  // namespace vex::sysinfo
