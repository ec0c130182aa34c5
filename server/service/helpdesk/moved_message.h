// A message a technician moves to another call is filed as if it had come there (CustomerCallId).
#pragma once

#include <cstdint>

#include "server/service/core/service_context.h"

namespace vex::service {

// Files the message, once a move from `previous_call` (null: none) is stored, in its transaction,
// for the call it lands on. Where it goes back to the call it was filed for before it was first moved
// (MovedFromCustomerCallId, else its filing, else `previous_call`), or to a call that one was
// merged into, it is filed there again: a move and its undo leave it as it was (a message a merge
// moved, saved onto its call from a window opened before the merge, keeps its customer). Elsewhere
// it is filed by the rule that files mail coming under that call's number: for the customer of a
// call merged into it whom its addresses name (MergedCustomersCall), else for the call's own.
void RefileMovedMessage(ServiceContext& context, std::int32_t message, const data::Value& previous_call);

}  // namespace vex::service
