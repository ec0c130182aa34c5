/*
 * Answers each alert-ignore question by scanning the rules in list order with a predicate. The
 * answer is true at the first rule that matches and false for an empty list.
 */
#include "server/support/alert_ignores.h"

#include <string>

#include "vex/lib/text.h"

namespace vex {
namespace {

template <class Matches>
bool AnyRule(const contract::TAlertIgnores& ignores, Matches matches) {
  for (std::int32_t i = 0; i < ignores.Count(); ++i) {
    const auto* rule = ignores.GetItem(i);
    // Entries that GetItem returns as null are skipped, not treated as matching.
    if (rule && matches(*rule)) return true;
  }
  return false;
}

}  // namespace

bool IsAlertTypeIgnored(std::int32_t alertType, const contract::TAlertIgnores& ignores,
                        std::string_view machineId) {
  return AnyRule(ignores, [&](const contract::TAlertIgnore& rule) {
    // Blankness is tested on trimmed ids, but the comparison uses both ids as given.
    return rule.AlertType == alertType && !rule.AutoChange &&
           (lib::Trim(machineId).empty() || lib::Trim(rule.MachineId).empty() ||
            lib::SameText(rule.MachineId, machineId));
  });
}

bool IsItemAlertIgnored(std::int32_t machineId, std::string_view wmiId,
                        const contract::TAlertIgnores& ignores) {
  // The numeric id becomes decimal text, so 42 gives "42", and it is compared exactly. A MachineId
  // made only of spaces counts as "any machine" in IsAlertTypeIgnored but not here.
  const auto machine = std::to_string(machineId);
  return AnyRule(ignores, [&](const contract::TAlertIgnore& rule) {
    return lib::Trim(rule.WmiId) == lib::Trim(wmiId) &&
           (rule.MachineId.empty() || rule.MachineId == machine);
  });
}

bool IsAutoChangeAlert(std::int32_t alertType, const contract::TAlertIgnores& ignores) {
  return AnyRule(ignores, [&](const contract::TAlertIgnore& rule) {
    // No machine test is made: a matching rule for any machine is enough.
    return rule.AlertType == alertType && rule.AutoChange;
  });
}

}  // namespace vex
