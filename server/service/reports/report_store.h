// Installing report templates into the folder tree: a name already taken in the folder gets
// the next free number (Sales, Sales1, Sales2); a tree's folders are found or made by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service {

// Raises report::TemplateError, storing nothing, when the bytes are not a template.
void InstallReportItem(data::Connection& db, std::int32_t folder_id, const std::string& name,
                       const std::vector<std::uint8_t>& report);
// Depth first; what was stored before an error stays.
void InstallReportItems(data::Connection& db, const contract::TqmReportItems& items, std::int32_t folder_id);
// The folder of that name under the parent, made when missing.
std::int32_t ForceReportFolder(data::Connection& db, const std::string& name, std::int32_t parent_id);

}  // namespace vex::service
