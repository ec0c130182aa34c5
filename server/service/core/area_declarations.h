// What one service area declares to the composition root (server/service/service_areas.cpp):
// its datasets and commands, the generic data operations it answers from rows, its
// business-processor handlers, and the operations of a monitor's session.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "server/service/core/data_operation_rows.h"
#include "server/service/schema/schema_tables.h"
#include "vex/data/business_processor.h"
#include "vex/data/schema.h"

namespace vex::service {

struct AreaDeclarations {
  std::vector<std::span<const DatasetRow>> datasets;
  std::vector<std::span<const CommandRow>> commands;
  DataOperationRows operations;
  void (*register_handlers)(data::HandlerRegistry& handlers) = nullptr;
  // The area's operations a monitor's session may call; the access check refuses it every other.
  std::span<const std::string_view> monitor_operations = {};
};

using ServiceDeclarations = std::vector<AreaDeclarations>;

// Registers the area's datasets and commands; raises data::SchemaError for a name registered
// already.
void AddAreaSchema(data::Schema& schema, const AreaDeclarations& area);

}  // namespace vex::service
