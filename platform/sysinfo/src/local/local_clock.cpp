#include "local/local_clock.h"

#include <chrono>

namespace vex::sysinfo {

namespace {

std::tm localCalendar(std::time_t time) {
  std::tm calendar{};
  localtime_r(&time, &calendar);
  return calendar;
}

}  // namespace

lib::DateTimeParts localParts(std::time_t time) {
  const std::tm calendar = localCalendar(time);
  return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
          calendar.tm_sec};
}

lib::DateTimeParts localParts(std::filesystem::file_time_type time) {
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(time));
  return localParts(std::chrono::system_clock::to_time_t(system));
}

lib::DateTime localDateTime(std::time_t time) { return lib::EncodeDateTime(localParts(time)); }

std::int32_t utcOffsetMinutes(std::time_t time) {
  return static_cast<std::int32_t>(localCalendar(time).tm_gmtoff / 60);
}

}  // namespace vex::sysinfo
