// Look-ups that probe their indexes whatever the planner's statistics say. On a catalogue that
// PostgreSQL has not analysed yet (every new installation until the automatic analysis runs), or
// under a plan cached while the tables were small, the planner would read a whole table for each
// key looked up; the look-ups of an audit go by key, so an index is always the right way.
#pragma once

#include <string_view>
#include <vector>

#include "vex/data/connection.h"

namespace vex::service::inventory {

// Runs the statement, inside the caller's transaction, with plans that read a table whole only
// where no index serves, and without JIT compilation, which a plan costed with such a read would
// otherwise draw and which costs more than any look-up; the settings are what they were afterwards.
data::QueryResult ProbeIndexes(data::Connection& db, std::string_view sql, const std::vector<data::Value>& params);

}  // namespace vex::service::inventory
