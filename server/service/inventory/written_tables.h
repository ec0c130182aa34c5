// The tables a post wrote. One that has grown to more than twice the size its statistics were
// taken at (a new installation's first audits, the first machine of a large site, or the many
// audits since the last analysis) has them refreshed after the post has answered, so that the
// planner judges the catalogue by what it now holds rather than waiting for the automatic
// analysis, if it runs at all. A table doubles only so often, so this costs little in the long run.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "server/service/core/statistics_refresher.h"

namespace vex::service::inventory {

class WrittenTables {
 public:
  void Add(std::string_view table) { tables_.emplace(table); }
  // Hands the tables, written through a connection with these settings, to the refresher, which
  // analyses those that outgrew their statistics once the post has answered.
  void RefreshStatistics(StatisticsRefresher& refresher, const data::ConnectionSettings& database) const {
    refresher.Refresh(database, tables_);
  }

 private:
  std::set<std::string, std::less<>> tables_;
};

}  // namespace vex::service::inventory
