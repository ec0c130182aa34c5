// Replaces a machine's stored alerts by the set a comparison raised: an alert stored already keeps
// its row, time and mail state; one no longer raised is deleted; then the machine's alert status
// is brought up to date where the alerts left change it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/service/inventory/audit_comparison.h"
#include "vex/data/connection.h"

namespace vex::service::inventory {

// `alert_status` is the machine's as stored; `email` goes with the alerts that notify.
void SaveAlerts(data::Connection& db, std::int32_t machine_id, std::int32_t alert_status,
                const std::vector<RaisedAlert>& alerts, double audit_time, const std::string& email);
void UpdateMachineStatus(data::Connection& db, std::int32_t machine_id);

}  // namespace vex::service::inventory
