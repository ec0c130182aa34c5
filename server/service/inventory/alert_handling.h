// What a technician decides for an alert: accept a new component, retire a missing one, ignore or
// exclude the finding from now on, accept a changed value, or accept it and let later changes of
// that kind pass silently.
#pragma once

#include <cstdint>

#include "vex/data/connection.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

// Handles the alert in one transaction; an alert that is gone, or whose item is archived, is
// passed over. Raises for an alert of an unknown item type and for an item action on a machine
// alert, changing nothing.
void HandleOneAlert(data::Connection& db, std::int32_t alert_id, contract::TAlertAction action);

// The action AutoHandleAlerts takes for an alert type; false for a configuration problem, which
// is left alone.
bool AutomaticAction(std::int32_t alert_type, contract::TAlertAction& action);

}  // namespace vex::service::inventory
