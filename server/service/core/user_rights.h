// A user's module rights and group memberships, replaced as a whole.
#pragma once

#include <cstdint>
#include <vector>

#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service {

// Rows of rights the user keeps stay as they are; an empty list removes every right. The
// database refuses the change when the last administrator would lose the administration right.
void WriteUserAccess(data::Connection& db, std::int32_t user_id, const contract::TUserAccess& access);
// Memberships the user keeps stay as they are; an empty list removes him from every group.
void WriteUserGroups(data::Connection& db, std::int32_t user_id, const std::vector<std::int32_t>& group_ids);

}  // namespace vex::service
