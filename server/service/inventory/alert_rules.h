// The alert-ignore rules as they apply to one machine, indexed once per comparison. A rule
// applies to its own machine (or every machine when it names none) and to its own item (or every
// item of its alert type when it names no WmiId): a rule set up for one machine's "CPU0" says
// nothing about another machine's.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vex::service::inventory {

struct AlertRule {
  std::int32_t alert_type = 0;
  std::string machine_id;  // empty: every machine
  std::string wmi_id;      // empty: every item
  bool auto_change = false;
};

class AlertRules {
 public:
  AlertRules(const std::vector<AlertRule>& rules, std::string_view machine_id);

  // A rule without AutoChange hides changes of this type on this item.
  bool Suppresses(std::int32_t alert_type, std::string_view wmi_id) const;
  // A smart-update rule: the change is stored without an alert.
  bool AutoChanges(std::int32_t alert_type, std::string_view wmi_id) const;
  // A rule names this item: a new one is neither stored nor reported.
  bool Excludes(std::string_view wmi_id) const;

 private:
  using Key = std::pair<std::int32_t, std::string>;
  static bool Holds(const std::set<Key>& keys, std::int32_t alert_type, std::string_view wmi_id);

  std::set<Key> suppressed_;
  std::set<Key> auto_changed_;
  std::set<std::string, std::less<>> excluded_;
};

}  // namespace vex::service::inventory
