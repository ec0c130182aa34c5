// This machine's wall clock: the inventory reports dates in local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>

#include "vex/sysinfo/value_row.h"

namespace vex::sysinfo {

LocalTime localTimeOf(std::time_t time);
LocalTime localTimeOf(std::filesystem::file_time_type time);
// Minutes east of UTC at the given time.
std::int32_t utcOffsetMinutes(std::time_t time);

}  // namespace vex::sysinfo
