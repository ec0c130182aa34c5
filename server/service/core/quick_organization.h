// Finding an organisation by name, or making it, with one of its kinds: what the people area's
// quick creation and the inventory's software publishers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vex/data/connection.h"
#include "vexlib/enums.h"

namespace vex::service {

// The organisation an alias of that name was merged into, else one of that name, marked with
// the kind; a new one when neither exists. Archived organisations are not found. Raises
// data::DataError for ogtAll, which names no kind.
std::int32_t QuickOrganization(data::Connection& db, std::string_view description, contract::TOrganizationFilter kind);

// The same for many names in one statement: each name's organisation, in order (equal names
// share one).
std::vector<std::int32_t> QuickOrganizations(data::Connection& db, const std::vector<std::string>& descriptions,
                                             contract::TOrganizationFilter kind);

}  // namespace vex::service
