/*
 * Adds one area's declared dataset spans to the schema, then its command spans, in the order they
 * were declared.
 */
#include "server/service/core/area_declarations.h"

#include "server/service/schema/service_schema.h"

namespace vex::service {

void AddAreaSchema(data::Schema& schema, const AreaDeclarations& area) {
  for (auto datasets : area.datasets) AddDatasets(schema, datasets);
  for (auto commands : area.commands) AddCommands(schema, commands);
}

}  // namespace vex::service
