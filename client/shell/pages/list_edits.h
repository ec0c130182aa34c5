// Changes of a desk's list sent to the server so that none stays pending after a refusal: a later
// change would otherwise carry it along.
#pragma once

#include <cstdint>
#include <vector>

#include "client/shell/lists/server_list.h"

namespace vex::client {

// The row whose key is `id`, -1 when the list does not hold it.
int RowOfKey(const ServerList& list, std::int32_t id);

// Sends the list's changes; false when the result check refused them. What the server raised goes
// on. Either way the changes it did not take are dropped and the rows show as they are.
bool SendOrDrop(ServerList& list);

// Deletes the list's rows (local marks and edits dropped first, so that only the deletions go) and
// sends the deletions: the one delete of every list.
bool ApplyDeletions(ServerList& list, std::vector<int> rows);

}  // namespace vex::client
