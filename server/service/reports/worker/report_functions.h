// The functions a template's scripts may call, bound to one report run: those that need the
// user read the caller of the run, and GetUserItems reads on the run's connection, so concurrent
// reports share nothing.
#pragma once

#include "platform/report/script_engine.h"
#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service {

// `user` (null when the run has none) and `db` outlive the functions.
report::ScriptFunctions ReportFunctions(const contract::TUser* user, data::Connection& db);

}  // namespace vex::service
