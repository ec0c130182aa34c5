// Look-ups that probe their indexes whatever the planner's statistics say. On a catalogue that
// PostgreSQL has not analysed yet (every new installation until the automatic analysis runs), or
// under a plan cached while the tables were small, the planner would read a whole table for each
// key looked up; a post's look-ups go by key, so an index is always the right way.
#pragma once

#include "vex/data/connection.h"

namespace vex::service::inventory {

// For the rest of the caller's transaction, plans read a table whole only where no index serves.
void PreferIndexes(data::Connection& db);

}  // namespace vex::service::inventory
