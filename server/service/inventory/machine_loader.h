// Reads a stored machine back into an audit record, as the comparison holds it against a posted one:
// the values the comparison reads, and the machine's LastAudited as its AuditTime.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "server/service/inventory/alert_rules.h"
#include "server/service/inventory/alert_saving.h"
#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

// The stored machine, its alerts, and the alert rules it is compared under.
struct StoredMachine {
  std::unique_ptr<contract::TMachineAudit> audit;
  std::vector<SavedAlert> alerts;
  std::vector<AlertRule> rules;
};

// Reads them in one round trip. Raises std::runtime_error when the machine is not stored or archived.
StoredMachine LoadStoredMachine(data::Connection& db, std::int32_t machine_id);

}  // namespace vex::service::inventory
