// The members of one group as its window lists them: paged, ordered and filtered by the server.
#pragma once

#include "client/shell/lists/server_list.h"

namespace vex::client {

// The list of the group's members; its page size and order are kept under "refGroupUsers".
ListDefinition GroupMembersList(std::int32_t group_id);

}  // namespace vex::client
