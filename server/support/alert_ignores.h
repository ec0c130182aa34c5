// Alert-ignore rules as the audit comparison tests them for every difference it finds. A rule
// without AutoChange suppresses the alert; one with AutoChange is a smart-update rule (the change
// is stored without an alert).
#pragma once

#include <cstdint>
#include <string_view>

#include "vexlib/types.h"

namespace vex {

// Some rule of the alert type without AutoChange applies to the machine: the machine id given or
// the rule's is blank, or the two are equal ignoring case.
bool IsAlertTypeIgnored(std::int32_t alertType, const contract::TAlertIgnores& ignores,
                        std::string_view machineId);

// Some rule names the item's WMI id (both trimmed, case counts) for any machine (empty MachineId)
// or for this one, whatever its alert type and AutoChange.
bool IsItemAlertIgnored(std::int32_t machineId, std::string_view wmiId,
                        const contract::TAlertIgnores& ignores);

// Some rule of the alert type has AutoChange, for any machine.
bool IsAutoChangeAlert(std::int32_t alertType, const contract::TAlertIgnores& ignores);

}  // namespace vex
