// The inventory area's declarations: machines, devices, software, assets, networks, monitors
// and alerts.
#pragma once

#include "server/service/core/area_declarations.h"

namespace vex::service {

std::span<const DatasetRow> InventoryDatasets();
std::span<const DatasetRow> NetworkDatasets();
std::span<const DatasetRow> AlertDatasets();
std::span<const CommandRow> InventoryCommands();
std::span<const CommandRow> NetworkAndAlertCommands();

void RegisterInventoryHandlers(data::HandlerRegistry& handlers);

AreaDeclarations InventoryDeclarations();

}  // namespace vex::service
