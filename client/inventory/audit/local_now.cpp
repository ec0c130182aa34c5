/*
 * Builds the current local time as an OLE date by splitting the system clock into local calendar
 * fields and adding back the milliseconds.
 */
#include "client/inventory/audit/local_now.h"

#include <chrono>
#include <ctime>

#include "vex/lib/date_time.h"

namespace vex {

double LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The calendar fields hold whole seconds only, so milliseconds come from the epoch count modulo
  // 1000: 12345 ms gives 345.
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return lib::EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec, static_cast<int>(milliseconds)})
      .value;
}

}  // namespace vex
