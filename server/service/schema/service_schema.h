// Declares rows of the service's data schema (every named dataset the operations and the client
// open, every named command the processors and operations run) to the platform's schema.
#pragma once

#include <span>

#include "server/service/schema/schema_tables.h"
#include "vex/data/schema.h"

namespace vex::service {

// Raise data::SchemaError when a name is registered already.
void AddDatasets(data::Schema& schema, std::span<const DatasetRow> datasets);
void AddCommands(data::Schema& schema, std::span<const CommandRow> commands);

}  // namespace vex::service
