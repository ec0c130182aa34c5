/*
 * Indexes the rules for one machine. Rules naming another machine are skipped, and the rest go
 * into the suppressed or auto-changed set, keyed by alert type and trimmed WmiId. Every WmiId a
 * rule names is also kept for exclusion checks. Lookups trim the same way, and a key with an empty
 * WmiId matches every item of its type.
 */
#include "server/service/inventory/alert_rules.h"

#include "vex/lib/text.h"

namespace vex::service::inventory {

AlertRules::AlertRules(const std::vector<AlertRule>& rules, std::string_view machine_id) {
  for (const AlertRule& rule : rules) {
    const std::string_view rule_machine = lib::Trim(rule.machine_id);
    if (!rule_machine.empty() && rule_machine != lib::Trim(machine_id)) continue;
    const std::string wmi(lib::Trim(rule.wmi_id));
    (rule.auto_change ? auto_changed_ : suppressed_).emplace(rule.alert_type, wmi);
    // excluded_ takes WmiIds from both kinds of rule, whatever their alert type.
    if (!wmi.empty()) excluded_.insert(wmi);
  }
}

bool AlertRules::Holds(const std::set<Key>& keys, std::int32_t alert_type, std::string_view wmi_id) {
  // A type-wide key is tried first. For example, a rule (22, "") also holds for (22, "CPU1").
  return keys.contains({alert_type, std::string()}) || keys.contains({alert_type, std::string(lib::Trim(wmi_id))});
}

bool AlertRules::Suppresses(std::int32_t alert_type, std::string_view wmi_id) const {
  return Holds(suppressed_, alert_type, wmi_id);
}

bool AlertRules::AutoChanges(std::int32_t alert_type, std::string_view wmi_id) const {
  return Holds(auto_changed_, alert_type, wmi_id);
}

bool AlertRules::Excludes(std::string_view wmi_id) const {
  const std::string_view wmi = lib::Trim(wmi_id);
  return !wmi.empty() && excluded_.contains(wmi);
}

}  // namespace vex::service::inventory
