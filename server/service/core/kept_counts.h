// The lists' totals the database keeps exact with every write (schema migration 14): for each
// table below, how many of its rows that are not archived hold each pair of values of its kept
// columns. A total is the sum of the pairs a selection takes, a read of a few rows however large
// the table. It is given while the table's counting triggers are those it was counted under; once
// one was disabled or replaced, the table is counted anew as soon as no transaction writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vex/data/connection.h"
#include "vex/data/named_params.h"

namespace vex::service {

// The rows of `table` (qmHelpcalls by AssignedToId and Status, qmMessages by FolderId and
// Status, qmMachines whole) that are not archived and where `condition` holds over Z, naming
// only the table's kept columns: the rows a list's selection takes while no filter is typed.
struct KeptSelection {
  std::string_view table;
  std::string condition;
};

// The selection's total; none while the table's counts cannot be trusted and are not counted
// anew now (inside a transaction, while another transaction writes the table, or while one of
// its counting triggers does not fire for every write).
std::optional<std::int64_t> KeptTotal(data::Connection& db, const KeptSelection& selection,
                                      const data::NamedValues& params);

}  // namespace vex::service
