// The help desk's operations beyond the generic ones its declarations list as rows: each
// overrides its operation of the generated base here (help calls, their activity, messages).
#pragma once

#include "server/service/core/service_state.h"
#include "vexlib/server.h"

namespace vex::service {

class HelpDeskArea : public virtual contract::VexServiceBase, protected virtual ServiceState {};

}  // namespace vex::service
