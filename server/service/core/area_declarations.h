// What one service area declares to the composition root (server/service/service_areas.cpp):
// its datasets and commands, the generic data operations it answers from rows, its
// business-processor handlers, the operations of a monitor's session, and those that judge their
// own texts.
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
  // The area's operations that judge the String values of their requests themselves, which reach
  // them whatever their bytes; any other operation's request is refused as it is read, naming a
  // value that is not text.
  std::span<const std::string_view> own_text_operations = {};
};

using ServiceDeclarations = std::vector<AreaDeclarations>;

// Registers the area's datasets and commands; raises data::SchemaError for a name registered
// already.
void AddAreaSchema(data::Schema& schema, const AreaDeclarations& area);

}  // namespace vex::service
