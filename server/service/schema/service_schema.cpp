/*
 * Copies rows of dataset and command tables into a data::Schema: each dataset row becomes one
 * dataset with its parsed field list and order keys, and each command row becomes every command
 * CommandDefs makes of it.
 */
#include "server/service/schema/service_schema.h"

#include "server/service/schema/field_list.h"

namespace vex::service {

void AddDatasets(data::Schema& schema, std::span<const DatasetRow> datasets) {
  for (const DatasetRow& row : datasets) {
    schema.AddDataset({std::string(row.name), std::string(row.sql), std::string(row.target), ParseFieldList(row.fields),
                       ParseOrderKeys(row.order_keys)});
  }
}

void AddCommands(data::Schema& schema, std::span<const CommandRow> commands) {
  for (const CommandRow& row : commands) {
    for (data::CommandDef& command : CommandDefs(row)) schema.AddCommand(std::move(command));
  }
}

}  // namespace vex::service
