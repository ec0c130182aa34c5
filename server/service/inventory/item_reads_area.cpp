/*
 * Defines the inventory area's item reads as tables of dataset parts: each operation checks the
 * token against the inventory modules, then streams its parts for the asked id through
 * ReadItemParts. Whole-record reads pass a full table, list reads pass one entry picked by
 * position, and the miscellany reads also return the summed loan count.
 */
#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"
#include "server/service/inventory/inventory_area.h"
#include "server/service/inventory/item_reads.h"

namespace vex::service {

using inventory::ItemPart;
using Binary = InventoryArea::Binary;
using Code = InventoryArea::Code;

namespace {

// A machine with every component, in the order the client's machine window reads them; each
// component list on its own is one of these parts.
constexpr ItemPart kMachineParts[] = {
    {"Machines", "Z.Id = :aId"},
    {"PNPDevices", "Z.MachineId = :aId"},
    {"Slots", "", "MachineId"},
    {"MachinesSoftware", "", "MachineId"},
    {"Processors", "Z.MachineId = :aId"},
    {"Disks", "Z.MachineId = :aId"},
    {"NetworkAdapters", "Z.MachineId = :aId"},
    {"VideoControllers", "Z.MachineId = :aId"},
};
// The list reads below pick entries by position, e.g. subspan(2, 1) is Slots and subspan(7, 1) is
// VideoControllers, so reordering this array changes what they return.
constexpr std::span<const ItemPart> kMachine(kMachineParts);

// A device row and its kind's rows.
constexpr ItemPart kDisk[] = {{"PNPDevices", "Z.Id = :aId"}, {"Disks", "Z.PNPDeviceId = :aId"}};
// The device row matches its own Id, the kind's row matches the PNPDeviceId that points to it;
// both bind the same id.
constexpr ItemPart kNetworkAdapter[] = {{"PNPDevices", "Z.Id = :aId"}, {"NetworkAdapters", "Z.PNPDeviceId = :aId"}};
constexpr ItemPart kProcessor[] = {{"PNPDevices", "Z.Id = :aId"}, {"Processors", "Z.PNPDeviceId = :aId"}};
constexpr ItemPart kVideoController[] = {{"PNPDevices", "Z.Id = :aId"}, {"VideoControllers", "Z.PNPDeviceId = :aId"}};

// Positions 1 and 2 serve GetSoftwareAssets and GetSoftwareContracts.
constexpr ItemPart kSoftwareParts[] = {
    {"Software", "Z.Id = :aId"},
    {"SoftwareAssets", "", "SoftwareId"},
    {"SoftwareContracts", "", "SoftwareId"},
};
constexpr std::span<const ItemPart> kSoftware(kSoftwareParts);
// No condition: the dataset's own aId parameter selects the one row.
constexpr ItemPart kSoftwareAsset[] = {{"SoftwareAsset", ""}};
constexpr ItemPart kSoftwareContract[] = {{"SoftwareContract", ""}};

constexpr ItemPart kMiscellanyParts[] = {{"Miscellany", "Z.Id = :aId"}, {"MiscellanyLoans", "", "MiscellanyId"}};
constexpr std::span<const ItemPart> kMiscellany(kMiscellanyParts);
// aId is spelled out only to reach written_as, so a single loan is written under the list's name.
constexpr ItemPart kMiscellanyLoan[] = {{"MiscellanyLoan", "", "aId", "MiscellanyLoans"}};

// The sum of the item's loans (0 without loans, and after a failed check).
std::int32_t UsageCount(ServiceContext& context, std::int32_t id) {
  // Follows the access result that the preceding ReadItemParts left in the context.
  if (!context.LastResultOK()) return 0;
  const data::Dataset usage = OpenDatasetWhere(context, "MiscellanyUsageCount", {}, {{"Id", id}});
  // No row, or a null sum when there are no loans, counts as 0.
  if (usage.rows.empty() || usage.rows[0][0].IsNull()) return 0;
  return usage.rows[0][0].AsInt32();
}

}  // namespace

// Each expansion defines one InventoryArea method over a fixed set of parts.
#define VEX_ITEM_READ(operation, parts)                                                        \
  Binary InventoryArea::operation(const std::string& token, std::int32_t id, Code& result) {   \
    return inventory::ReadItemParts(Context(), token, modules::kInventory, parts, id, result); \
  }

VEX_ITEM_READ(GetMachineEx, kMachine)
VEX_ITEM_READ(GetMachineSlots, kMachine.subspan(2, 1))
VEX_ITEM_READ(GetMachineProcessors, kMachine.subspan(4, 1))
VEX_ITEM_READ(GetMachineDisks, kMachine.subspan(5, 1))
VEX_ITEM_READ(GetMachineNetworkAdapters, kMachine.subspan(6, 1))
VEX_ITEM_READ(GetMachineVideoControllers, kMachine.subspan(7, 1))
VEX_ITEM_READ(GetDisk, kDisk)
VEX_ITEM_READ(GetNetworkAdapter, kNetworkAdapter)
VEX_ITEM_READ(GetProcessor, kProcessor)
VEX_ITEM_READ(GetVideoController, kVideoController)
VEX_ITEM_READ(GetSoftwareEx, kSoftware)
VEX_ITEM_READ(GetSoftwareAssets, kSoftware.subspan(1, 1))
VEX_ITEM_READ(GetSoftwareContracts, kSoftware.subspan(2, 1))
VEX_ITEM_READ(GetSoftwareAsset, kSoftwareAsset)
VEX_ITEM_READ(GetSoftwareContract, kSoftwareContract)
VEX_ITEM_READ(GetMiscellanyLoan, kMiscellanyLoan)

#undef VEX_ITEM_READ

Binary InventoryArea::GetMiscellany(const std::string& token, std::int32_t id, std::int32_t& usage_count,
                                    Code& result) {
  // first(1) is the Miscellany row alone; GetMiscellanyEx adds its loans.
  Binary answer = inventory::ReadItemParts(Context(), token, modules::kInventory, kMiscellany.first(1), id, result);
  // Must run after ReadItemParts, whose check it relies on.
  usage_count = UsageCount(Context(), id);
  return answer;
}

Binary InventoryArea::GetMiscellanyEx(const std::string& token, std::int32_t id, std::int32_t& usage_count,
                                      Code& result) {
  Binary answer = inventory::ReadItemParts(Context(), token, modules::kInventory, kMiscellany, id, result);
  usage_count = UsageCount(Context(), id);
  return answer;
}

}  // namespace vex::service
