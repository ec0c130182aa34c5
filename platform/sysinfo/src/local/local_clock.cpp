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

LocalTime localTimeOf(std::time_t time) {
  return LocalTime{std::chrono::seconds{time + localCalendar(time).tm_gmtoff}};
}

LocalTime localTimeOf(std::filesystem::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return localTimeOf(std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

std::int32_t utcOffsetMinutes(std::time_t time) {
  return static_cast<std::int32_t>(localCalendar(time).tm_gmtoff / 60);
}

}  // namespace vex::sysinfo
