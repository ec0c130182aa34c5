// The tables a post wrote. One that has grown to more than twice the size its statistics were
// taken at (a new installation's first audits, the first machine of a large site, or the many
// audits since the last analysis) has them refreshed after the post, so that the planner judges
// the catalogue by what it now holds rather than waiting for the automatic analysis, if it runs
// at all. A table doubles only so often, so this costs a post little in the long run.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "vex/data/connection.h"

namespace vex::service::inventory {

class WrittenTables {
 public:
  void Add(std::string_view table) { tables_.emplace(table); }
  // Analyses the tables that outgrew their statistics; one that another session is analysing is
  // passed over, so posts never wait on each other here. Runs after the post committed, outside a
  // transaction.
  void RefreshStatistics(data::Connection& db) const;

 private:
  std::set<std::string, std::less<>> tables_;
};

}  // namespace vex::service::inventory
