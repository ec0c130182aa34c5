// The rows a post added, by table. A post that at least doubles a table beyond what its statistics
// count (a new installation's first audits, the first machine of a large site) has the statistics
// refreshed, so that the planner judges the catalogue by what it now holds rather than waiting for
// the next automatic analysis.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "vex/data/connection.h"

namespace vex::service::inventory {

class TableGrowth {
 public:
  void Add(std::string_view table, std::int64_t rows);
  // Analyses each table that gained more rows than its statistics count; a table another session is
  // analysing already is passed over, so posts never wait on each other here. Runs after the post
  // committed, outside a transaction.
  void RefreshStatistics(data::Connection& db) const;

 private:
  std::map<std::string, std::int64_t, std::less<>> rows_;
};

}  // namespace vex::service::inventory
