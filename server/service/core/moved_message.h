// A message a technician moves to another call is filed for that call's customer (CustomerCallId).
#pragma once

#include <cstdint>

#include "vex/data/connection.h"

namespace vex::service {

// Files the message for the call it is on now where it was filed for neither that call nor a call
// merged into it: it was moved there. A message a merge moved, or one saved onto the call it sits
// on already (from a window opened before the merge), keeps the customer it was filed for. Run
// once the move is stored, in its transaction.
void RefileMovedMessage(data::Connection& db, std::int32_t message);

}  // namespace vex::service
