// A user's module rights and group memberships: replaced as a whole by the calls that set them,
// and changed by what a user window changed when it saves them with his record.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vex/data/connection.h"
#include "vex/data/stream.h"
#include "vexlib/types.h"

namespace vex::service {

// Rows of rights the user keeps stay as they are; an empty list removes every right. The
// database refuses the change when the last administrator would lose the administration right.
void WriteUserAccess(data::Connection& db, std::int32_t user_id, const contract::TUserAccess& access);
// Memberships the user keeps stay as they are; an empty list removes him from every group.
void WriteUserGroups(data::Connection& db, std::int32_t user_id, const std::vector<std::int32_t>& group_ids);

// The module codes of a list (none: empty).
std::vector<std::int32_t> ModuleCodes(const contract::TUserAccess* access);

// What a user window read of his rights, from the datasets it sends back with its save as it
// read them: "UserModuleCodes" (ModuleCode) and "UserGroups" (id, IsMember 1 for a group he is
// in). None when the stream lacks the dataset. Raises data::DataError for a value that is not an
// integer.
std::optional<std::vector<std::int32_t>> ReadModuleCodes(const data::DataStream& stream);
std::optional<std::vector<std::int32_t>> ReadMemberships(const data::DataStream& stream);

// The user's rights and groups change by what the window changed of them: what it shows beyond
// what it read is added, what it read and no longer shows removed, and the rest stays as stored,
// whoever changed it since. Without what it read, what it shows must be what is stored; raises
// data::DataError saying they were changed meanwhile otherwise.
void ChangeUserAccess(data::Connection& db, std::int32_t user_id, const std::optional<std::vector<std::int32_t>>& read,
                      const std::vector<std::int32_t>& shown);
void ChangeUserGroups(data::Connection& db, std::int32_t user_id, const std::optional<std::vector<std::int32_t>>& read,
                      const std::vector<std::int32_t>& shown);

}  // namespace vex::service
