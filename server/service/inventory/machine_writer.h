// Writes audits into the inventory tables: a new machine with all its components, the components
// that appear on a known machine, and the corrections a comparison decided. Each kind of row goes
// to the database in one statement (or one pipelined round), whatever the number of rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/service/inventory/audit_comparison.h"
#include "server/service/inventory/written_tables.h"
#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

class MachineWriter {
 public:
  explicit MachineWriter(data::Connection& db) : db_(db) {}

  // Inserts the machine and its components and sets the audit's Id and its components' ids.
  void CreateMachine(contract::TMachineAudit& audit);
  // Stores components of one kind for the machines their MachineId names, and sets each one's Id
  // to the id its item type shows it under. A software package that is an installation its machine
  // already has (its title's, by another name) is not stored again: it takes that installation's
  // id, and is told in the answer, true for each such one.
  std::vector<bool> InsertItems(KindId kind, const std::vector<contract::TAlertable*>& items);
  // Carries out a comparison's corrections, inserts and slot changes for the machine.
  void Apply(AuditDifferences& differences, const std::string& machine_id);
  // The tables written so far.
  const WrittenTables& Written() const { return written_; }

 private:
  void InsertSlots(std::int32_t machine_id, const std::vector<const contract::TSlot*>& slots);

  data::Connection& db_;
  WrittenTables written_;
};

}  // namespace vex::service::inventory
