/*
 * Shifts a UTC time by the machine's own offset and splits the result with gmtime_r, so the
 * calendar fields show the audited machine's wall clock and not the process's time zone.
 */
#include "local/local_clock.h"

namespace vex::sysinfo {

lib::DateTimeParts LocalParts(const MachineFiles& machine, std::time_t time) {
  const std::time_t local = time + std::time_t{machine.UtcOffsetMinutes(time)} * 60;
  std::tm calendar{};
  gmtime_r(&local, &calendar);
  return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
          calendar.tm_sec};
}

lib::DateTime LocalDateTime(const MachineFiles& machine, std::time_t time) {
  return lib::EncodeDateTime(LocalParts(machine, time));
}

}  // namespace vex::sysinfo
