// The functions a template's scripts may call, bound to one report run: those that need the
// user read the caller of that run's service call, and GetUserItems reads on that call's
// connection, so concurrent reports share nothing.
#pragma once

#include "platform/report/script_engine.h"
#include "server/service/core/service_context.h"

namespace vex::service {

report::ScriptFunctions ReportFunctions(ServiceContext& context);

}  // namespace vex::service
