// A message a technician moves to another call is filed as if it had come there (CustomerCallId).
#pragma once

#include <cstdint>

#include "server/service/core/service_context.h"

namespace vex::service {

// Files the message for the call it is on now, where it was filed for neither that call nor a call
// merged into it (one a merge moved, or one saved onto the call it sits on already from a window
// opened before the merge, keeps the customer it was filed for): by the rule that files mail coming
// under that call's number, for the customer of a call merged into it whom its addresses name
// (MergedCustomersCall), else for the call's own. A move and its undo so leave it as it was. Run
// once the move is stored, in its transaction.
void RefileMovedMessage(ServiceContext& context, std::int32_t message);

}  // namespace vex::service
