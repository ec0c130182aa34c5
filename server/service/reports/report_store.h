// Installing report templates into the folder tree: a name already taken in the folder gets
// the next free number (Sales, Sales1, Sales2), in place of its last characters where the name
// fills its field; a tree's folders are found or made by name. A name longer than its field is
// refused naming it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/service/core/service_context.h"
#include "vexlib/types.h"

namespace vex::service {

// Stores nothing and raises, with the message for the caller, when the folder does not exist or
// the template does not pass the installation's checks (the report program runs them).
void InstallReportItem(ServiceContext& context, std::int32_t folder_id, const std::string& name,
                       const std::vector<std::uint8_t>& report);
// Depth first; what was stored before an error stays.
void InstallReportItems(ServiceContext& context, const contract::TqmReportItems& items, std::int32_t folder_id);
// The folder of that name under the parent, made when missing.
std::int32_t ForceReportFolder(data::Connection& db, const std::string& name, std::int32_t parent_id);

}  // namespace vex::service
