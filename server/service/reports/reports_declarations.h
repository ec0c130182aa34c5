// The reports area's declarations: stored report folders and templates, and currencies.
#pragma once

#include "server/service/core/area_declarations.h"

namespace vex::service {

std::span<const DatasetRow> ReportDatasets();
std::span<const CommandRow> ReportCommands();

AreaDeclarations ReportsDeclarations();

}  // namespace vex::service
