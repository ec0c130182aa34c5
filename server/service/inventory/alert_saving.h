// Replaces a machine's stored alerts by the set a comparison raised: an alert stored already keeps
// its row, time and mail state; one no longer raised is deleted; then the machine's alert status
// is brought up to date where the alerts left change it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/service/inventory/audit_comparison.h"
#include "vex/data/connection.h"

namespace vex::service::inventory {

// A machine's alert as its row holds it.
struct SavedAlert {
  std::int32_t id = 0;
  std::string item_id;  // empty for a machine alert
  std::string item_type;
  std::int32_t alert_type = 0;
  std::string old_value;
  std::string new_value;
  std::int32_t value_type = 0;
};

// The statement that reads a machine's alerts, the machine's id bound as $1, so that a caller can
// send it in a round with others; and the reading of its answer.
extern const std::string_view kSavedAlertsSql;
std::vector<SavedAlert> ReadSavedAlerts(const data::QueryResult& answer);

// `stored` are the machine's alerts and `alert_status` its status, as read in the post's
// transaction; `email` goes with the alerts that notify.
void SaveAlerts(data::Connection& db, std::int32_t machine_id, std::int32_t alert_status,
                const std::vector<SavedAlert>& stored, const std::vector<RaisedAlert>& alerts, double audit_time,
                const std::string& email);
void UpdateMachineStatus(data::Connection& db, std::int32_t machine_id);

}  // namespace vex::service::inventory
