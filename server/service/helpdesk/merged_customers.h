// Whose customer reads what a merge of help calls moved: the customers of the calls merged into
// one are judged against its own as the records name them at the merge, and what is found his is
// filed for the call that remains; the rest stays filed for the call it came from.
#pragma once

#include <cstdint>

#include "server/service/core/service_context.h"

namespace vex::service {

// Judges the customers of the calls merged into `remaining`: one whose address is its customer's
// is his, and so is what was filed for that call, and another customer's mail that names his
// address. The help desk's own addresses (the SMTP and POP accounts', the alerts', its users')
// make nobody its customer. Runs in the caller's transaction, once its merges into the call are
// done.
void JudgeMergedCustomers(ServiceContext& context, std::int32_t remaining);

}  // namespace vex::service
