/*
 * Reads the database's local clock to milliseconds and parses it into a DateTime.
 */
#include "server/service/helpdesk/server_time.h"

#include "vex/data/timestamp.h"

namespace vex::service {

lib::DateTime ServerNow(data::Connection& db) {
  return data::ParseTimestamp(db.Execute("SELECT LOCALTIMESTAMP(3)").Text(0, 0));
}

}  // namespace vex::service
