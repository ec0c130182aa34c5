// The triggers that keep the lists' totals and the tables' write generations fire for every
// write, under the replica role too. A bulk load that disables a table's triggers and enables them
// again (DISABLE TRIGGER ALL, ENABLE TRIGGER ALL) leaves them firing only outside that role, and
// no total trusts them then: the server sets them back, where no transaction writes the table,
// and tells EventLog.txt.
#pragma once

#include <string>
#include <vector>

#include "vex/data/connection.h"

namespace vex::service {

struct CountingTrigger {
  std::string table;
  std::string name;
  bool set_back = false;  // false: the server's role may not alter the table
};

// Sets every counting trigger found firing only outside (or only under) the replica role back to
// fire always; the triggers set back, and those the server may not set back.
std::vector<CountingTrigger> SetBackCountingTriggers(data::Connection& db);

// The EventLog.txt line of a trigger found so.
std::string CountingTriggerNote(const CountingTrigger& trigger);

}  // namespace vex::service
