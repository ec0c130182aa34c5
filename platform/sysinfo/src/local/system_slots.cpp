/*
 * Makes one row for each SMBIOS structure of the system slot type, in table order. Each row holds
 * the slot's designation string, its current usage byte and whether the hot-plug bit of its second
 * characteristics byte is set.
 */
#include "local/system_slots.h"

namespace vex::sysinfo {
namespace {

constexpr std::uint8_t kSystemSlotStructure = 9;
constexpr std::size_t kDesignationOffset = 0x04;
constexpr std::size_t kCurrentUsageOffset = 0x07;
constexpr std::size_t kCharacteristics2Offset = 0x0C;
constexpr std::uint8_t kHotPlugSupported = 0x02;

}  // namespace

ValueRows SystemSlotRows(const std::vector<SmbiosStructure>& smbios) {
  ValueRows rows;
  for (const SmbiosStructure& slot : StructuresOfType(smbios, kSystemSlotStructure)) {
    ValueRow row;
    row.Set("SlotDesignation", slot.StringAt(kDesignationOffset));
    row.Set("CurrentUsage", std::int64_t{slot.ByteAt(kCurrentUsageOffset)});
    row.Set("SupportsHotPlug", (slot.ByteAt(kCharacteristics2Offset) & kHotPlugSupported) != 0);
    // The tag counts the rows made so far, so the first slot is "System Slot 0" and the third
    // "System Slot 2".
    row.Set("Tag", "System Slot " + std::to_string(rows.size()));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vex::sysinfo
