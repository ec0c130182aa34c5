#include "server/service/schema/service_schema.h"

#include "server/service/schema/field_list.h"
#include "server/service/schema/schema_tables.h"

namespace vex::service {

std::vector<std::span<const DatasetRow>> DatasetTables() {
  return {PeopleDatasets(),    CalendarDatasets(), ReportDatasets(), HelpDeskDatasets(),
          InventoryDatasets(), NetworkDatasets(),  AlertDatasets()};
}

std::vector<std::span<const CommandRow>> CommandTables() {
  return {PeopleCommands(),    ReportCommands(), CalendarCommands(), HelpDeskCommands(),
          InventoryCommands(), NetworkAndAlertCommands()};
}

void RegisterServiceSchema(data::Schema& schema) {
  for (auto datasets : DatasetTables()) {
    for (const DatasetRow& row : datasets) {
      schema.AddDataset({std::string(row.name), std::string(row.sql), std::string(row.target),
                         ParseFieldList(row.fields)});
    }
  }
  for (auto commands : CommandTables()) {
    for (const CommandRow& row : commands) {
      schema.AddCommand({std::string(row.name), CommandSql(row), std::string(row.target)});
    }
  }
}

}  // namespace vex::service
