// The database's present local time: the clock that stamps every date the help desk stores.
#pragma once

#include "vex/data/connection.h"
#include "vex/lib/date_time.h"

namespace vex::service {

lib::DateTime ServerNow(data::Connection& db);

}  // namespace vex::service
