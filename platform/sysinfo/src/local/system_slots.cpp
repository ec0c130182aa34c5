#include "local/system_slots.h"

namespace vex::sysinfo {
namespace {

constexpr std::uint8_t kSystemSlotStructure = 9;
constexpr std::size_t kDesignationOffset = 0x04;
constexpr std::size_t kCurrentUsageOffset = 0x07;
constexpr std::size_t kCharacteristics2Offset = 0x0C;
constexpr std::uint8_t kHotPlugSupported = 0x02;

}  // namespace

ValueRows systemSlotRows(const std::vector<SmbiosStructure>& smbios) {
  ValueRows rows;
  for (const SmbiosStructure& slot : structuresOfType(smbios, kSystemSlotStructure)) {
    ValueRow row;
    row.set("SlotDesignation", slot.stringAt(kDesignationOffset));
    row.set("CurrentUsage", std::int64_t{slot.byteAt(kCurrentUsageOffset)});
    row.set("SupportsHotPlug", (slot.byteAt(kCharacteristics2Offset) & kHotPlugSupported) != 0);
    row.set("Tag", "System Slot " + std::to_string(rows.size()));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vex::sysinfo
