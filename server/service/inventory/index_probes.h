// Look-ups that probe their indexes whatever the planner's statistics say. On a catalogue that
// PostgreSQL has not analysed yet (every new installation until the automatic analysis runs), or
// under a plan cached while the tables were small, the planner would read a whole table for each
// key looked up: the product look-up of each installation, and the foreign-key check of each row
// an audit writes, which PostgreSQL plans by the same statistics (a machine's 1,800 rows would
// each read the whole machine table). Everything an audit reads or checks goes by key, so an
// index is always the right way.
#pragma once

#include <string_view>

#include "vex/data/connection.h"

namespace vex::service::inventory {

// Select-list items that make the rest of the caller's transaction plan with a whole-table read
// only where no index serves, and without JIT compilation, which a plan costed with such a read
// would otherwise draw and which costs more than any look-up. The caller runs them first in its
// transaction, in a statement of its own or beside what it runs first anyway.
inline constexpr std::string_view kIndexProbes = "set_config('enable_seqscan', 'off', true), set_config('jit', 'off', true)";

// kIndexProbes alone.
void ProbeIndexesUntilCommit(data::Connection& db);

}  // namespace vex::service::inventory
