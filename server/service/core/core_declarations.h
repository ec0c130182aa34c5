// The core area's declarations: users, groups, profiles and item shares, and the generic
// operations every session or the administrators use.
#pragma once

#include "server/service/core/area_declarations.h"

namespace vex::service {

std::span<const DatasetRow> UserDatasets();
std::span<const CommandRow> UserCommands();

AreaDeclarations CoreDeclarations();

}  // namespace vex::service
