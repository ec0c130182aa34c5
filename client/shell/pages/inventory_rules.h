// Edits of the inventory's lists that the main window's commands make, without a screen: the alert
// level of network connections and the machine of spare parts. Each changes the rows of the
// desk's list and sends them in one update.
#pragma once

#include <cstdint>
#include <vector>

#include "client/shell/lists/server_list.h"
#include "client/shell/session/prompts.h"

namespace vex::client {

// Sets AlertLevel of the connections and sends them. A connection no longer in the list is told
// ("Unable to locate selected connection") once per id and the others are still saved. False
// when the result check refused the update.
bool SetConnectionAlertLevels(ServerList& connections, const std::vector<std::int32_t>& ids, std::int32_t level,
                              Prompts& prompts);

// Moves the parts into the machine and sends them. Every id is looked up before any row changes:
// a part no longer in the list raises "Unable to locate selected part" and nothing is edited.
// False when the result check refused the update.
bool InstallParts(ServerList& parts, const std::vector<std::int32_t>& ids, std::int32_t machine);

}  // namespace vex::client
