// Brings the database to the current schema while the setting "Patch Databases" asks for it.
#pragma once

#include "server/service/core/service_context.h"

namespace vex::service {

// True when nothing was asked or the upgrade ran ("Patch Databases" then becomes "0"); false
// without a database or when a migration failed (the setting stays, the reason goes to the
// event log, and the next status check tries again).
bool PatchDatabaseIfNeeded(ServiceContext& context);

}  // namespace vex::service
