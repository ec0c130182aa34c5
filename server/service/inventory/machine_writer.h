// Writes audits into the inventory tables: a new machine with all its components, one component
// of a known machine, and the corrections a comparison decided. Products met in the audit are
// found or created once per writer.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "server/service/inventory/audit_comparison.h"
#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

class MachineWriter {
 public:
  explicit MachineWriter(data::Connection& db) : db_(db) {}

  // Inserts the machine and its components and sets the audit's Id and its components' ids.
  void CreateMachine(contract::TMachineAudit& audit);
  // Stores one component for item->MachineId; answers the id its item type shows it under.
  std::string InsertItem(KindId kind, contract::TAlertable& item);
  // Carries out a comparison's corrections, inserts and slot changes for the machine.
  void Apply(AuditDifferences& differences, const std::string& machine_id);
  void SetLastAudited(std::int32_t machine_id, double audit_time);
  // The product of the installation's name, version and publisher (or an alias of them), made
  // when there is none.
  std::int32_t FindOrCreateProduct(const contract::TSoftwareInstall& install);

 private:
  void InsertSlot(std::int32_t machine_id, const contract::TSlot& slot);

  data::Connection& db_;
  std::map<std::tuple<std::string, std::string, std::string>, std::int32_t> products_;
};

}  // namespace vex::service::inventory
