/*
 * Builds the caller's present time in SQL: UTC now less his stored offset in minutes, or zero when
 * he has none.
 */
#include "server/service/core/caller_time.h"

namespace vex::service {

std::string CallersNowSql(std::string_view caller) {
  return "((now() AT TIME ZONE 'UTC') - make_interval(mins => coalesce((SELECT TimeZoneOffset FROM qmUserConfigs "
         "WHERE ProfileId = " +
         std::string(caller) + "), 0)))";
}

}  // namespace vex::service
