// The service's data schema: every named dataset the operations and the client open, and every
// named command the processors and operations run.
#pragma once

#include "vex/data/schema.h"

namespace vex::service {

// Raises data::SchemaError when a name is registered already.
void RegisterServiceSchema(data::Schema& schema);

}  // namespace vex::service
