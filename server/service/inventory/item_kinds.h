// The component kinds of a machine audit: the item type each is named by in alerts, its list in
// the audit, the fields the comparison reads (alert fields with their alert type, silent fields
// with 0), and where each column of an item type is stored, since the joined views that name the
// kinds are not updatable here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vex/lib/variant.h"
#include "vexlib/types.h"

namespace vex::service::inventory {

// Alert types that are not a field's: a component that came or went, and a problem the audit
// reported.
inline constexpr std::int32_t kNewComponent = 1;
inline constexpr std::int32_t kMissingComponent = 2;
inline constexpr std::int32_t kConfigurationProblem = 127;

namespace item_type {
inline constexpr std::string_view kMachines = "qmMachines";
inline constexpr std::string_view kDevices = "qmPNPDevices";
inline constexpr std::string_view kDisks = "qmPNPDevicesDisks";
inline constexpr std::string_view kProcessors = "qmPNPDevicesProcessors";
inline constexpr std::string_view kNetworkAdapters = "qmPNPDevicesNetworkAdapters";
inline constexpr std::string_view kVideoControllers = "qmPNPDevicesVideoControllers";
inline constexpr std::string_view kSoftware = "qmMachinesSoftwareEx";
}  // namespace item_type

struct ItemField {
  std::string_view name;
  std::int32_t alert_type;  // 0: corrected silently
  lib::Variant (*read)(const contract::TAlertable& item);
};

enum class KindId { kDisks, kProcessors, kNetworkAdapters, kVideoControllers, kDevices, kSoftware };

struct ItemKind {
  KindId id;
  std::string_view item_type;
  std::span<const ItemField> fields;
  bool install_date_is_date;  // InstallDate is written as a date
  // The WmiId names the item within its machine only ("CPU0"), so rules about it stay on that machine.
  bool machine_local_wmi_id;
  std::vector<contract::TAlertable*> (*items)(contract::TMachineAudit& audit);
};

// In comparison order: disks, processors, network adapters, video controllers, devices, software.
std::span<const ItemKind> ItemKinds();
const ItemKind& KindOf(KindId id);
// The kind of a component item type; null for the machine and for unknown types.
const ItemKind* KindOfItemType(std::string_view item_type);
// The item types an alert may name: the machine and the six component kinds.
bool IsAlertItemType(std::string_view item_type);

// Where a column of an item type lives: the base table, its column, and the condition that finds
// the row from the item's id bound as $1. Raises std::invalid_argument for an unknown item type.
struct ColumnHome {
  std::string table;
  std::string column;
  std::string key;
};
ColumnHome HomeOf(std::string_view item_type, std::string_view field);

}  // namespace vex::service::inventory
