#include "local/local_clock.h"

#include <chrono>

namespace vex::sysinfo {

namespace {

std::tm LocalCalendar(std::time_t time) {
  std::tm calendar{};
  localtime_r(&time, &calendar);
  return calendar;
}

}  // namespace

lib::DateTimeParts LocalParts(std::time_t time) {
  const std::tm calendar = LocalCalendar(time);
  return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
          calendar.tm_sec};
}

lib::DateTimeParts LocalParts(std::filesystem::file_time_type time) {
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(time));
  return LocalParts(std::chrono::system_clock::to_time_t(system));
}

lib::DateTime LocalDateTime(std::time_t time) { return lib::EncodeDateTime(LocalParts(time)); }

std::int32_t UtcOffsetMinutes(std::time_t time) {
  return static_cast<std::int32_t>(LocalCalendar(time).tm_gmtoff / 60);
}

}  // namespace vex::sysinfo
