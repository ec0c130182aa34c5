/*
 * One UPDATE re-files the message; it touches no row when CustomerCallId already equals HelpcallId
 * or a merge record links the two calls.
 */
#include "server/service/core/moved_message.h"

namespace vex::service {

void RefileMovedMessage(data::Connection& db, std::int32_t message) {
  db.Execute(
      "UPDATE qmMessages m SET CustomerCallId = m.HelpcallId WHERE m.Id = $1 AND m.CustomerCallId <> m.HelpcallId "
      "AND NOT EXISTS (SELECT 1 FROM qmHelpcallMerges g WHERE g.HelpcallId = m.CustomerCallId "
      "AND g.MergedIntoId = m.HelpcallId)",
      {message});
}

}  // namespace vex::service
