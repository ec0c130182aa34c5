// The lists' totals the database keeps exact with every write (schema migration 14): for each
// table below, how many of its rows that are not archived hold each pair of values of its kept
// columns. A total is the sum of the pairs a selection takes, a read of a few rows however large
// the table. It is given while the table's counting triggers are those it was counted under and
// the reading transaction holds none of its own moves unfiled (a transaction files them as it
// commits); once a trigger was disabled or replaced, the table is counted anew as soon as no
// transaction writes it.
// A list whose rows its table shares with others (the alerts listed while their machine and item
// are) is counted instead, and then kept with the moves its table's writes file (count_cache.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/service/core/count_cache.h"
#include "vex/data/connection.h"
#include "vex/data/named_params.h"

namespace vex::service {

// The rows of `table` (qmHelpcalls by AssignedToId and Status, qmMessages by FolderId and
// Status, qmMachines whole) that are not archived and where `condition` holds over Z, naming
// only the table's kept columns: the rows a list's selection takes while no filter is typed. Or
// the rows of the list view `table` (qmAlertSummary) where `condition` holds, as the moves of its
// table are filed.
struct KeptSelection {
  std::string_view table;
  std::string condition;
};

// The moves that keep the selection's count, if it is a list view's.
std::optional<ListMoves> KeptMoves(const KeptSelection& selection);

// The selection's total; none while the table's counts cannot be trusted and are not counted
// anew now (inside a transaction, while another transaction writes the table, or while one of
// its counting triggers does not fire for every write).
std::optional<std::int64_t> KeptTotal(data::Connection& db, const KeptSelection& selection,
                                      const data::NamedValues& params);

// Whether the counts of `table` (qmHelpcalls, qmMessages or qmMachines) hold, counted anew now if
// they do not and can be, as for KeptTotal: a statement that reads them checks qmKeptCounts_Holds.
bool KeptCountsHold(data::Connection& db, std::string_view table);

}  // namespace vex::service
