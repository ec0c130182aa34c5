// Holds a posted audit against the stored audit of the same machine and says what to do: the
// alerts the machine now has, the values to correct, the components to store and the slots to
// rewrite. It reads no database, so every rule is decided here and the writer only carries it out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/service/inventory/alert_rules.h"
#include "server/service/inventory/item_kinds.h"
#include "vex/lib/variant.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

struct RaisedAlert {
  std::string item_id;  // empty for a machine alert
  std::string item_type;
  std::string item_description;
  std::int32_t alert_type = 0;
  std::string old_value;
  std::string new_value;
  std::int32_t value_type = 0;
  bool notify = false;
};

// One stored value to overwrite: `field` of the item `id` of `item_type`.
struct FieldUpdate {
  std::string_view item_type;
  std::string id;
  std::string_view field;
  lib::Variant value;
};

// A posted component to store; its new-component alert takes the id it gets.
struct NewItem {
  KindId kind;
  contract::TAlertable* item;
  std::size_t alert;  // index in AuditDifferences::alerts
};

struct SlotChanges {
  bool delete_all = false;  // the counts differ: every stored slot goes
  std::vector<const contract::TSlot*> inserts;
  std::vector<const contract::TSlot*> usage_updates;  // by Tag
};

struct AuditDifferences {
  bool skipped = false;  // the stored machine is not compared (AlertLevel 2)
  std::vector<RaisedAlert> alerts;
  std::vector<FieldUpdate> updates;
  std::vector<NewItem> new_items;
  SlotChanges slots;
};

// `posted` and `stored` must outlive the answer, which points into `posted`.
AuditDifferences CompareAudits(contract::TMachineAudit& posted, contract::TMachineAudit& stored,
                               const AlertRules& rules);

}  // namespace vex::service::inventory
