// Every area's declarations, in the order they are registered: what ServiceEnvironment makes
// the schema, the business-processor handlers and the generic data operations from.
#pragma once

#include "server/service/core/area_declarations.h"

namespace vex::service {

ServiceDeclarations ServiceAreas();

// Every area's tables, for the schema's own checks.
std::vector<std::span<const DatasetRow>> DatasetTables();
std::vector<std::span<const CommandRow>> CommandTables();
// Registers every area's datasets and commands; raises data::SchemaError when a name is
// registered already.
void RegisterServiceSchema(data::Schema& schema);

}  // namespace vex::service
